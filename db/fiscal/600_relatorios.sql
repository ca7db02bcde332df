-- Report settings of the client record: "S" puts the maker line, the date and time and the user on
-- the footer of the list reports printed from grids.
ALTER TABLE CADCLI ADD DATAHORAREL VARCHAR(1);

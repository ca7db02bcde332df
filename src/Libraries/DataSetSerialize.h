#pragma once
// JSON arrays into memory tables: one record per element of the array, in order.
//
// - A table without field definitions gets one text field (any length) per member name, in the order the
//   names are first seen across the elements; a table with definitions keeps them, members are matched
//   to fields by name without regard to case and members without a field are passed over.
// - A string member gives its text, a number its text as written, true/false "True"/"False", null a null
//   field; an object or array member is kept as its compact JSON text. An element that is not an object
//   gives a record of null fields.
// - The table is closed first (earlier rows are discarded) and is open afterwards, also for an empty
//   array. A value the field cannot take raises the data layer's error; the table then stays closed.
// No Qt here.
#include "platform/db/MemTable.h"
#include "platform/json/Json.h"

namespace qvor::libraries {

void CarregaArrayJson(db::MemTable& tabela, const json::JsonValue& array);

}  // namespace qvor::libraries

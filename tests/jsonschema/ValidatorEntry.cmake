# Sets QVOR_JSONSCHEMA_ENTRY_PRESENT: ON once the validator's entry point is in the tree, that is once
# one of the units of src/jsonschema defines JsonSchema::Validate.
set(QVOR_JSONSCHEMA_ENTRY_PRESENT OFF)
if(EXISTS "${CMAKE_SOURCE_DIR}/src/jsonschema/CMakeLists.txt" AND EXISTS "${CMAKE_SOURCE_DIR}/src/jsonschema/JsonSchema.h")
  file(GLOB _qvor_jsonschema_units CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/jsonschema/*.cpp")
  foreach(_unit IN LISTS _qvor_jsonschema_units)
    file(STRINGS "${_unit}" _hits REGEX "JsonSchema::Validate\\(")
    if(_hits)
      set(QVOR_JSONSCHEMA_ENTRY_PRESENT ON)
    endif()
  endforeach()
endif()

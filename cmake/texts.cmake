# Language texts: the tables under resources/texts/ are turned into one
# generated source of lumtar_core at build time, so the core needs no files
# (and no Qt) at run time. A fault in a table file fails the build with its
# file and line.
set(LUMTAR_TEXT_TABLE_FILES
    ${PROJECT_SOURCE_DIR}/resources/texts/text_table.tsv
    ${PROJECT_SOURCE_DIR}/resources/texts/caption_pairs.tsv
    ${PROJECT_SOURCE_DIR}/resources/texts/title_table.tsv
    ${PROJECT_SOURCE_DIR}/resources/texts/phrase_table.tsv
    ${PROJECT_SOURCE_DIR}/resources/texts/message_table.tsv
    ${PROJECT_SOURCE_DIR}/resources/texts/months.tsv)
# French, Italian and Spanish: one folder per language holding the same
# table files, keyed by the same ids.
foreach(language fr it es)
  foreach(table text_table caption_pairs title_table phrase_table
                message_table months)
    list(APPEND LUMTAR_TEXT_TABLE_FILES
         ${PROJECT_SOURCE_DIR}/resources/texts/${language}/${table}.tsv)
  endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/host_tool.cmake)
lumtar_host_tool(lumtar_generate_texts
                 ${PROJECT_SOURCE_DIR}/tools/generate_texts.cpp
                 ${PROJECT_SOURCE_DIR}/src/texts/text_file.cpp)

# The entries the code asks for by name (the name column of the tables)
# become typed constants in texts/text_names.h, found through the
# generated include folder.
set(LUMTAR_TEXTS_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/texts_data.cpp)
set(LUMTAR_TEXTS_INCLUDE_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated/include)
set(LUMTAR_TEXT_NAMES_HEADER ${LUMTAR_TEXTS_INCLUDE_DIR}/texts/text_names.h)
add_custom_command(
  OUTPUT ${LUMTAR_TEXTS_SOURCE} ${LUMTAR_TEXT_NAMES_HEADER}
  COMMAND ${lumtar_generate_texts_COMMAND} ${LUMTAR_TEXTS_SOURCE}
          ${LUMTAR_TEXT_NAMES_HEADER} ${LUMTAR_TEXT_TABLE_FILES}
  DEPENDS ${lumtar_generate_texts_DEPENDS} ${LUMTAR_TEXT_TABLE_FILES}
  COMMENT "Generating the language text tables"
  VERBATIM)

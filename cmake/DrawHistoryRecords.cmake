# cmake -DINPUT=<history.csv> -DOUTPUT=<records.txt> -P DrawHistoryRecords.cmake
#
# Turns the 七乐彩 draw history (draw_id,draw_date,draw_day,red_1..red_7,special_1; draw_id is the
# two-digit year and the three-digit draw number) into the program's draw record lines, so that a
# new draw database takes the draws in through the same reader as "开奖记录导入":
# issue, date, result, special number, then sales and the winners and prizes of grades 1 to 3
# (not in the history: 0), fields separated by two blanks.
# A line of another shape stops the build with its number.

file(STRINGS "${INPUT}" lines ENCODING UTF-8)
list(POP_FRONT lines header)
if(NOT header STREQUAL "draw_id,draw_date,draw_day,red_1,red_2,red_3,red_4,red_5,red_6,red_7,special_1")
  message(FATAL_ERROR "${INPUT}: unexpected header: ${header}")
endif()

set(records "")
set(number 1)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(NOT line MATCHES "^([0-9][0-9])([0-9][0-9][0-9]),([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]),[^,]*,([0-9]+(,[0-9]+)*)$")
    message(FATAL_ERROR "${INPUT}:${number}: not a draw: ${line}")
  endif()
  set(issue "20${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
  set(date "${CMAKE_MATCH_3}")
  string(REPLACE "," ";" numbers "${CMAKE_MATCH_4}")
  list(LENGTH numbers count)
  if(NOT count EQUAL 8)
    message(FATAL_ERROR "${INPUT}:${number}: not 7 numbers and a special number: ${line}")
  endif()
  set(texts "")
  foreach(n IN LISTS numbers)
    if(n LESS 10)
      set(n "0${n}")
    endif()
    list(APPEND texts "${n}")
  endforeach()
  list(POP_BACK texts special)
  list(JOIN texts " " result)
  string(APPEND records "${issue}  ${date}  ${result}  ${special}  0  0  0  0  0  0  0\n")
endforeach()

file(WRITE "${OUTPUT}.tmp" "${records}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")

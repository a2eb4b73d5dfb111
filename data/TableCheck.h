#pragma once
// Whether a table the program was built with is there and whole, so that a lookup can say so
// instead of answering from an empty or broken store. The tables are printable ASCII text,
// every line ended by CR LF.

enum class TableState {
    Whole,
    Missing, // no such resource, or an empty one
    Damaged, // a byte no table holds (a zero, a control character, one of 128 or more), or a
             // last line without its line end: cut short or overwritten
};

TableState CheckDataTable(int id);

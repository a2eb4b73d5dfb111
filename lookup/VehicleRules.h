#pragma once
// The vehicle page's search and the texts of its rows, without windows.

#include "data/VehicleAdded.h"
#include "SearchText.h"

struct VehicleQuery {
    CString text;       // normalised: no hyphens, A to Z upper case, zeros of an exact code removed
    bool exact = false; // the key must equal the text, rather than contain it
    bool empty = true;  // nothing left to search for after trimming and removing hyphens
    // The text without its blanks, for the places and remarks with a hyphen, which are compared
    // without their blanks and hyphens.
    CString compact;

    // The text read as a code (VehicleCodeText): a row one of whose codes reads the same
    // matches too. For a registration number, the office's code instead, once the search has
    // resolved it against the stores.
    CString code;
    // Exactly two letters, the Bharat series' BH excepted: every row with a code beginning with
    // them matches too.
    CString stateLetters;
    // A Bharat-series plate ("22 BH 1234 AA"): the two digits of the year it was registered,
    // and the query is that of "BH". Empty otherwise.
    CString bharatYear;
    // A registration number: state letters, district number, series letters and digits.
    struct Plate {
        CString letters;  // empty when the text is no registration number
        CString district; // as typed, leading zeros kept
        CString series;
    } plate;
};

// Trims, removes every '-', trims again what the hyphens left at the ends, and upper-cases a to
// z. When the first digit is '0', that digit and the zeros right after it go and the key must
// match exactly; otherwise the text may occur anywhere in the key. A text of zeros therefore
// gives an empty exact text, which every place begins with. Also reads the text as a code, as
// two letters (before any zero goes) and as a registration number; a Bharat-series plate reads
// as "BH".
VehicleQuery NormaliseVehicleText(const CString& typed);

// A code as codes are compared: white space and hyphens dropped, a to z upper-cased, and the
// zeros that lead its first number dropped, so "UK-07", "uk 7" and "UK007" all read UK7. A
// number of zeros only keeps one.
CString VehicleCodeText(std::wstring_view code);
// One of the codes the row shows (its Code split at "/" and "&") reads as code does.
bool VehicleCodeShown(const VehicleCodeInfo& record, const CString& code);
// One of the codes the row shows reads as beginning with the letters.
bool VehicleCodeBeginsWith(const VehicleCodeInfo& record, const CString& letters);

// The key test (SearchKey equal to or containing the text; for a row of several codes, the
// key of any of them), then the place test (an entry of Places, upper-cased, begins with the
// text), then the remark test (Remark, upper-cased, contains the text). A place or remark with
// a hyphen also passes when it does with its blanks and hyphens removed, against the text
// with its blanks removed. An empty query matches nothing.
bool VehicleMatches(const VehicleCodeInfo& record, const VehicleQuery& query);
// VehicleMatches, or one of the row's codes as shown is the query's code, or (two letters)
// begins with its letters.
bool VehicleRowMatches(const VehicleCodeInfo& record, const VehicleQuery& query);

// What the vehicle search reads: the vehicle table's store, the added codes' store, and the
// states that the table's rows name by index.
struct VehicleStores {
    const std::vector<VehicleCodeInfo>& table;
    const std::vector<VehicleCodeRow>& added;
    const std::vector<StateInfo>& states;
};
// The program's stores, the table's states named as they are today.
VehicleStores ProgramVehicleStores();

// The name of the state or territory that codes beginning with the letters belong to: the
// added table's (it has the current names) where one of its codes begins with them, else the
// vehicle table's, a territory's from a short list of names. Empty when no code begins with them.
CString VehicleStateOfLetters(const CString& letters, const VehicleStores& stores);

struct VehicleSearch {
    VehicleQuery query;
    int count = 0;
    // Two letters of a state's or territory's codes: its rows come first.
    bool stateRowsFirst = false;
    // Said before the count: the office read from a registration number ("MH-12:"), or the
    // state or territory of two letters ("TS: Telangana."); empty otherwise.
    CString lead;
};
// The query of the text with its registration number's office resolved (Delhi's class letter
// joins the office when a row has that code) and the lead worked out, the office as read;
// count stays 0.
VehicleSearch PrepareVehicleSearch(const CString& text, const VehicleStores& stores);
// The lead of a registration number: its office as the office's row shows it ("TS-09:").
void NameVehicleOffice(VehicleSearch& search, const VehicleCodeInfo& office);

// Calls onRow with every matching row, those of the vehicle table in its order, then those of
// the added table in its order; each row once. For two letters of a state's codes, the rows
// with a code beginning with them come first, both stores in that order, then the others.
template <class OnRow>
VehicleSearch WalkVehicleSearch(const CString& text, const VehicleStores& stores, OnRow&& onRow) {
    VehicleSearch search = PrepareVehicleSearch(text, stores);
    if (search.query.empty) {
        return search;
    }
    const bool plate = !search.query.plate.letters.IsEmpty();
    const VehicleCodeInfo* pOffice = nullptr;
    // 0: every matching row; 1: the state's rows; 2: the matching rows that are not the state's.
    int pass = 0;
    const auto visit = [&](const auto& record) {
        const bool matches =
            pass == 0 ? VehicleRowMatches(record, search.query)
                      : VehicleCodeBeginsWith(record, search.query.stateLetters) == (pass == 1) &&
                            VehicleRowMatches(record, search.query);
        if (matches) {
            if (plate && pOffice == nullptr && VehicleCodeShown(record, search.query.code)) {
                pOffice = &record;
            }
            onRow(record);
            ++search.count;
        }
    };
    for (pass = search.stateRowsFirst ? 1 : 0; pass <= (search.stateRowsFirst ? 2 : 0); ++pass) {
        std::for_each(stores.table.begin(), stores.table.end(), visit);
        std::for_each(stores.added.begin(), stores.added.end(), visit);
    }
    if (pOffice != nullptr) {
        NameVehicleOffice(search, *pOffice);
    }
    return search;
}

// Appends the matching rows, as WalkVehicleSearch finds them.
VehicleSearch SearchVehicle(const CString& text, const VehicleStores& stores,
                            std::vector<VehicleCodeRow>& results);

// The status label after a search: the lead, then the count text.
CString VehicleStatusText(const VehicleSearch& search);

// "UT" for a territory (negative index), otherwise the state's name.
CString VehicleStateText(int stateIndex, const std::vector<StateInfo>& states);
// The state a row shows: its own when it names one, else VehicleStateText of its index.
CString VehicleRowStateText(const VehicleCodeRow& row, const std::vector<StateInfo>& states);
// The remark a row shows: Remark as stored, ending with "since YEAR" when the year is known.
CString VehicleRemarkText(const VehicleCodeRow& row);

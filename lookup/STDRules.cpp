#include "STDRules.h"

namespace {

// Digits match the start of the code, anything else the name.
template <class Record, class Walk>
SearchOutcome SearchCodes(const CString& text, CString Record::*pName, Walk&& walk) {
    SearchOutcome outcome = PrepareSearchKey(text);
    if (outcome.kind == SearchTextKind::Digits) {
        outcome.count = walk([&](const Record& r) { return CodeMatches(r.Code, outcome.key); });
    } else if (outcome.kind == SearchTextKind::Name) {
        outcome.count = walk([&](const Record& r) { return NameMatches(r.*pName, outcome.key); });
    }
    return outcome;
}

} // namespace

SearchOutcome SearchSTD(const CString& text, const std::vector<CodeInfoSTD>& store,
                        std::vector<CodeInfoSTD>& results) {
    return SearchCodes(text, &CodeInfoSTD::City, [&](auto&& matches) {
        return AppendGroupedByCodeLength(store, matches, results);
    });
}

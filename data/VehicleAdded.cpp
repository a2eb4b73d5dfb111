#include "VehicleAdded.h"

#include "LineCutter.h"

#include <limits>

std::vector<VehicleCodeRow> g_AddedVehicleCodes;

void ParseAddedVehicleCodes(std::string_view text, std::vector<VehicleCodeRow>& codes) {
    ForEachLine(text, [&](std::wstring_view line) {
        FieldCutter fields(line);
        VehicleCodeRow record;
        const std::wstring_view code = fields.Next();
        const std::wstring_view places = fields.Next();
        if (!fields.EndedAtComma()) {
            return; // no state on this line (an empty line, or one cut short)
        }
        SetVehicleCodeAndPlaces(record, code, places);
        // No line of the states table: the row names its state itself.
        record.StateIndex = std::numeric_limits<std::int32_t>::max();
        record.State = CString(fields.Next());
        record.Remark = CString(fields.Next());
        record.Since = ReadYear(fields.Next());
        codes.push_back(std::move(record));
    });
}

bool LoadAddedVehicleCodes() {
    g_AddedVehicleCodes.clear();
    ParseAddedVehicleCodes(LoadDataResource(IDR_VEHICLE_CODES_ADDED), g_AddedVehicleCodes);
    return true;
}

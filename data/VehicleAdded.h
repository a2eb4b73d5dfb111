#pragma once
// The vehicle codes issued since the vehicle table (Telangana, Odisha's OD series, Ladakh,
// offices opened since): a table and a store of their own beside g_CodeTables, filled in the
// same parallel start-up and only read afterwards.

#include "CodeTables.h"

#include <cstdint>
#include <string_view>
#include <vector>

// A vehicle code as the vehicle page and the lookups show it. A row of the added table names
// its state in full and may give the year its code began; a row of the vehicle table leaves
// State empty and Since 0, its state being StateIndex.
struct VehicleCodeRow : VehicleCodeInfo {
    VehicleCodeRow() = default;
    // Implicit: the page's list holds rows of both stores.
    VehicleCodeRow(const VehicleCodeInfo& record) : VehicleCodeInfo(record) {}

    CString State;
    std::uint16_t Since = 0; // 0 when not known
};

// Resource number of the added table (type "DATA").
inline constexpr int IDR_VEHICLE_CODES_ADDED = 137;

// Line: code "," places "," state "," remark "," since. Code, places and remark read as in the
// vehicle table; a line without the comma after its places is left out, and a Since that is
// not a year of four digits reads as 0. Appends to codes.
void ParseAddedVehicleCodes(std::string_view text, std::vector<VehicleCodeRow>& codes);

// Fills g_AddedVehicleCodes afresh from the embedded table; a missing table leaves it empty.
bool LoadAddedVehicleCodes();

// Written once at start-up by LoadCodeTables, then only read.
extern std::vector<VehicleCodeRow> g_AddedVehicleCodes;

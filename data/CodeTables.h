#pragma once
// The record types of the embedded code tables, their stores and their loaders.

#include "platform/CString.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct StateInfo {
    CString Name;
    std::int16_t PlaceCount = 0;
};

struct CodeInfoSTD {
    CString City;
    CString Code;
    std::int32_t StateIndex = 0;
};

struct CodeInfoISD {
    CString Country;
    CString Code;
    // Minutes to add to local time to get UTC ("+0530" gives -330).
    std::int32_t Bias = 0;
};

struct VehicleCodeInfo {
    CString Remark;
    CString Code;
    // 0 to 29 indexes States; a negative value marks a territory without a state line.
    std::int32_t StateIndex = 0;
    std::uint16_t Number = 0;
    CString Prefix;
    CString SearchKey;
    std::vector<CString> Places;
};

struct CodeTables {
    std::vector<CodeInfoSTD> STDCodes;
    std::vector<VehicleCodeInfo> VehicleCodes;
    std::vector<CodeInfoISD> ISDCodes;
    std::vector<StateInfo> States;
};

// Fills the four stores, running the three loaders at the same time; returns when all are done.
void LoadCodeTables();

// The window's start-up: as LoadCodeTables, except that every store is filled by a task that
// it leaves running: first these four with the places' names today, the clock zones and the
// vehicle codes issued since, then the numbering plans' stores with the countries' names today.
// Whatever reads the first calls WaitForCodeTables first, whatever reads the others
// WaitForNumberTables, which waits for all; each returns at once when no such task runs.
void StartLoadingCodeTables();
void WaitForCodeTables();
void WaitForNumberTables();

// Written once at start-up by LoadCodeTables, then only read.
extern CodeTables g_CodeTables;

// Resource numbers of the tables (type "DATA").
inline constexpr int IDR_STD_PLACES = 129;
inline constexpr int IDR_STATES = 130;
inline constexpr int IDR_VEHICLE_CODES = 134;
inline constexpr int IDR_COUNTRIES = 135;

// The bytes of a "DATA" resource of the program; empty when there is none.
std::string LoadDataResource(int id);

// Each loader fills its stores of g_CodeTables, which are empty when it starts.
bool LoadSTDCodes();
bool LoadVehicleCodes();
bool LoadISDCodes();

// Replaces list with the pieces of text between the "|" characters.
void SplitPlaces(const CString& text, std::vector<CString>& list);

// The parsers behind the loaders, one per table; each appends to its store.
void ParseStates(std::string_view text, std::vector<StateInfo>& states);
// Counts each place into the PlaceCount of its state when the index lies inside states.
void ParseSTDPlaces(std::string_view text, std::vector<StateInfo>& states,
                    std::vector<CodeInfoSTD>& codes);
void ParseVehicleCodes(std::string_view text, std::vector<VehicleCodeInfo>& codes);
// Code, Prefix, Number, SearchKey and Places of a vehicle record, from the first two fields.
void SetVehicleCodeAndPlaces(VehicleCodeInfo& record, std::wstring_view code,
                             std::wstring_view places);
void ParseCountries(std::string_view text, std::vector<CodeInfoISD>& codes);
// The bias of a zone written as the countries table writes it: "+0530" gives -330, "-0400"
// gives 240. A zone that is not a sign and four digits reads as UTC (0), so a damaged line
// never yields a wild offset.
std::int32_t ZoneBias(std::wstring_view zone);

// Leading white space, an optional sign, then decimal digits up to the first other character;
// no digit gives 0. Values beyond 32 bits saturate.
std::int32_t ReadNumber(std::wstring_view text);

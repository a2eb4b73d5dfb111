#pragma once
// The program's resources less some of its tables, as the resource module while the object
// lives: start-up with a table missing.

#include "platform/Resources.h"

#include <algorithm>
#include <iterator>
#include <vector>

class ResourcesWithoutTables {
public:
    explicit ResourcesWithoutTables(std::vector<int> missing) {
        const HMODULE program = ProgramResourceModule();
        std::copy_if(program->resources.begin(), program->resources.end(),
                     std::back_inserter(m_resources), [&](const HRSRC__& r) {
                         return r.pszType == nullptr || std::find(missing.begin(), missing.end(),
                                                                  int(r.nId)) == missing.end();
                     });
        m_removed = program->resources.size() - m_resources.size();
        m_module.resources = m_resources;
        AfxSetResourceHandle(&m_module);
    }
    ~ResourcesWithoutTables() { AfxSetResourceHandle(nullptr); }
    ResourcesWithoutTables(const ResourcesWithoutTables&) = delete;
    ResourcesWithoutTables& operator=(const ResourcesWithoutTables&) = delete;

    // How many tables were left out.
    size_t Removed() const { return m_removed; }

private:
    std::vector<HRSRC__> m_resources;
    HINSTANCE__ m_module{};
    size_t m_removed = 0;
};

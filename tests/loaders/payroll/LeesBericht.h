// Parses a payroll text into a message root the way the load pipeline does, for the model
// and validation tests.
#pragma once

#include "CXasBericht.h"
#include "Fixture.h"
#include "LaadStatus.h"

#include <gtest/gtest.h>

inline void leesBericht(const std::string& xml, CXasBericht& bericht)
{
    fixture::TempMap map;
    CXmlLezer lezer;
    resetLaadStatus();
    ASSERT_EQ(lezer.Open(map.schrijf("bericht.xml", xml)), 0);
    while (lezer.VolgendeToken() > 0) {
        if (lezer.TokenSoort() == kStartTag && lezer.NaamKlein() == "message")
            bericht.Parse(lezer);
    }
}

// Linking this file runs the ribbon's unit (after the toolbar's, which ToolBarTestSupport.cpp
// starts) around the whole test program.
#include <gtest/gtest.h>

#include "RurRibbonUnit.h"

namespace {

const TUnitStep RibbonUnits[] = {RurRibbonUnit};

class TRibbonUnitsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { FUnits.Initialize(); }
    void TearDown() override { FUnits.Finalize(); }

private:
    TUnitStartup FUnits{RibbonUnits};
};

[[maybe_unused]] ::testing::Environment* const RibbonUnitsEnvironment =
    ::testing::AddGlobalTestEnvironment(new TRibbonUnitsEnvironment);

} // namespace

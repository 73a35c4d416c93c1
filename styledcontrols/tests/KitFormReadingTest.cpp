// The kit's lists and ranges read from a form text as a program reads them (CreateForm), with their
// members in every order and from the framework writer's own output.
#include <gtest/gtest.h>

#include <string>

#include "KitTestSupport.h"
#include "ReadOrderRows.h"
#include "scControls.h"

namespace {

TEST(KitFormReadOrder, ListsKeepTheSelectionTheTextGives)
{
    for (const char16_t* list : {u"TscListBox", u"TscComboBox", u"TscCheckListBox"})
        ExpectSelectionKeptInEveryOrder(list);
}

TEST(KitFormReadOrder, AGalleryMenuKeepsTheSelectionTheTextGives)
{
    const std::string items = "Items = <\n item\n Caption = 'a'\n end\n item\n Caption = 'b'\n end>\n";
    for (const std::string& lines : {items + "ItemIndex = 1\n", "ItemIndex = 1\n" + items}) {
        TReadBackFormPtr form = ReadBackForm(FormHolding(u"TscGalleryMenu", lines));
        EXPECT_EQ(static_cast<TscGalleryMenu*>(form->FindComponent(u"C"))->ItemIndex(), 1) << lines;
    }
}

TEST(KitFormReadOrder, RangesKeepTheValuesTheTextGives)
{
    ExpectRangeKeptInEveryOrder(u"TscScrollBar", u"Scroll bar property out of range");
    ExpectRangeKeptInEveryOrder(u"TscUpDown", nullptr);
}

} // namespace

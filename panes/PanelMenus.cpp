/*
 * Builds the popup menus from the receiver's tables and turns a chosen id back into a receiver
 * command. An id is its group's first id plus an index, so the builders and Execute have to agree
 * on the order of the tables: 1327 is entry 2 of the mode names in both.
 */
#include "panes/PanelMenus.h"

#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"

namespace {

constexpr int kAttenuatorMenuEntries = 4; // then a separator and "Auto"

} // namespace

PanelMenu PanelMenus::Mode(const RigCore& rig, int checkedCode)
{
    PanelMenu menu;
    menu.push_back(PanelMenuItem{ID_MODE_AUTO, "Auto", false, false});
    for (std::size_t i = 0; i < rig.Tables().modeNames.size(); ++i) {
        const auto& [code, name] = rig.Tables().modeNames[i];
        const unsigned id = ID_MODE_FIRST + static_cast<unsigned>(i);
        // The mode range has room for 24 entries; the check keeps longer lists from running into
        // ids outside it.
        if (id > ID_MODE_LAST) {
            break;
        }
        menu.push_back(
            PanelMenuItem{id, name, !rig.Tuning().IsModeAllowed(code), code == checkedCode});
    }
    return menu;
}

PanelMenu PanelMenus::IfBand(const RigCore& rig, int checkedIndex)
{
    PanelMenu menu;
    for (int i = 0; i < kIfBandCount; ++i) {
        menu.push_back(PanelMenuItem{ID_IF_BAND_FIRST + static_cast<unsigned>(i),
                                     rig.Tables().ifBandNames[static_cast<std::size_t>(i)],
                                     !rig.Tuning().IsIfBandAllowed(i), i == checkedIndex});
    }
    return menu;
}

PanelMenu PanelMenus::Attenuator(const RigCore& rig, int checkedSetting)
{
    PanelMenu menu;
    const auto item = [&](int setting) {
        return PanelMenuItem{ID_ATTENUATOR_FIRST + static_cast<unsigned>(setting),
                             rig.Tables().attenuatorNames[static_cast<std::size_t>(setting)], false,
                             setting == checkedSetting};
    };
    for (int i = 0; i < kAttenuatorMenuEntries; ++i) {
        menu.push_back(item(i));
    }
    // A default item has id 0, which makes it the separator.
    menu.push_back(PanelMenuItem{});
    // "Auto" is setting 4, so its id is 1354 + 4 = 1358, the last of the attenuator range.
    menu.push_back(item(kAttenuatorMenuEntries));
    return menu;
}

PanelMenu PanelMenus::Step(const RigCore& rig)
{
    PanelMenu menu;
    for (std::size_t i = 0; i < rig.Tables().stepMenuKhz.size(); ++i) {
        // The item shows the step in kHz with three decimals; Execute formats the same table entry
        // again instead of reading this text.
        menu.push_back(PanelMenuItem{
            ID_STEP_FIRST + static_cast<unsigned>(i),
            NumberText::Fixed(rig.Tables().stepMenuKhz[i], 7, 3, false) + "k", false, false});
    }
    return menu;
}

bool PanelMenus::Execute(RigCore& rig, unsigned id)
{
    if (id == ID_MODE_AUTO) {
        rig.Tuning().SetAutoMode();
    } else if (id >= ID_MODE_FIRST && id <= ID_MODE_LAST) {
        const std::size_t index = id - ID_MODE_FIRST;
        // The id range is fixed but the list may be shorter, so an id inside the range can still
        // have no mode behind it.
        if (index >= rig.Tables().modeNames.size()) {
            return false;
        }
        rig.Tuning().SetMode(rig.Tables().modeNames[index].first);
    } else if (id >= ID_ATTENUATOR_FIRST && id <= ID_ATTENUATOR_LAST) {
        rig.Service().SetAttenuator(static_cast<int>(id - ID_ATTENUATOR_FIRST));
    } else if (id >= ID_IF_BAND_FIRST && id <= ID_IF_BAND_LAST) {
        rig.Tuning().SetIfBand(static_cast<int>(id - ID_IF_BAND_FIRST));
    } else if (id >= ID_STEP_FIRST && id <= ID_STEP_LAST) {
        const std::size_t index = id - ID_STEP_FIRST;
        rig.Tuning().SetStep(NumberText::Fixed(rig.Tables().stepMenuKhz[index], 7, 3, true));
    } else {
        return false;
    }
    return true;
}

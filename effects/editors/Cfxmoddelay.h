#pragma once

#include "effects/editors/TableEffectEditor.h"

#include <array>

class FxButton;

/** The modulation delay: ten knobs, three readouts, the reverb type's picture and eight buttons
    on the slot's local "fxbtn" switches: "1", "1/2", "2/3", "3/2" choose "Factor", "Serial"
    switches "Serial", and "AMB", "CLUB", "HALL" choose "Rtype".

    The choosers are radio groups that cannot be emptied: a click on a dark button sets its
    option, a click on the lit one lights it again and changes nothing. The buttons follow the
    three parameters; a change that comes from the mixer only relights them, so it is never sent
    back. Opening the editor sends the three values to the mixer again, once they are known. */
class Cfxmoddelay : public TableEffectEditor
{
public:
    explicit Cfxmoddelay (int internalType);

    void attach (int newSlot, int newPage, int internalType) override;

    /** The button on "fxbtn" k (0-7). */
    FxButton* getButton (int k) const;

protected:
    bool parameterChanged (const ChangeEntry& entry) override;
    void viewSwitched (const EffectRow& row) override;

private:
    /** Shows group g's parameter on its buttons and local switches (all dark while unknown). */
    void relight (int g);
    Cparam* option (int par) const;
    Cparam* localSwitch (int k) const;

    std::array<FxButton*, 8> buttons {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxmoddelay)
};

#pragma once

#include "controls/BindingSet.h"
#include "effects/EffectContent.h"
#include "effects/EffectLayout.h"

#include <functional>
#include <memory>
#include <vector>

class Cparam;

/** The effect editor built from a layout: one control per row, placed by the row, bound by the
    row's page or half rule at each attach, refreshed by the binding set.

    An editor serves the one internal type it was built for: attach for another type binds
    nothing. Every control bound to a changed parameter is refreshed, so two rows may share a
    parameter. A click area or image switch on a local view parameter acts in its click: it sets
    the parameter and rebinds at once; the entry that comes back only refreshes.

    Subclasses add only behaviour of their own through the hooks (extra reactions, meters, view
    switches). The layout must outlive the editor (editors keep theirs as static tables).
*/
class TableEffectEditor : public EffectContent
{
public:
    TableEffectEditor (const EffectLayout& layout, int internalType);
    ~TableEffectEditor() override;

    bool handleMessage (const ChangeEntry& entry) override;
    void attach (int slot, int page, int internalType) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getBuiltType() const noexcept { return builtType; }
    int getSlot() const noexcept { return slot; }
    int getPage() const noexcept { return page; }
    const EffectLayout& getLayout() const noexcept { return layout; }

    /** The component of row i, or null (a fixed picture has none). */
    juce::Component* getRowComponent (int row) const;

    /** The parameter row i is bound to now, or null. */
    Cparam* getRowParam (int row) const;

protected:
    /** A 'N' entry after the controls were refreshed; true when the subclass reacted. */
    virtual bool parameterChanged (const ChangeEntry&) { return false; }

    /** A meter entry ('M'); true when the subclass's meters took it. */
    virtual bool metersChanged (const ChangeEntry&) { return false; }

    /** A view switch was clicked and its local parameter set; by default the editor is bound
        again, to the page that "fxlayer" now holds. */
    virtual void viewSwitched (const EffectRow& row);

    /** The parameter number (1-64, 0 for none) row i binds at attach, given the number its page
        or half rule gives; a subclass moves the rows that follow a choice of its own. */
    virtual int parameterFor (int row, int rulePar) const { juce::ignoreUnused (row); return rulePar; }

    /** The frame fixed picture row i shows; by default the row's own. Asked at every attach. */
    virtual int pictureFrame (int row) const;

    /** Parameter par (1-64) of the bound slot's effect unit, or null while unbound. */
    Cparam* slotParameter (int par) const;

    /** The bound slot's local switch k (0-7) of the view ("fxbtn"), or null while unbound. */
    Cparam* slotSwitch (int k) const;

    /** Puts meter in place of the component of a meter row (whose maker the layout, drawn before
        the controls exist, cannot name), at the same place among the children; returns it. */
    juce::Component* installMeter (int row, std::unique_ptr<juce::Component> meter);

    const EffectLayout& layout;

private:
    struct Built;

    void build (const EffectRow& row);
    void showPictureFrames();
    void clicked (Built& built);
    Cparam* localParam (const EffectRow& row) const;

    std::vector<std::unique_ptr<Built>> built;
    BindingSet bindings;
    const int builtType;
    int slot = -1;
    int page = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TableEffectEditor)
};

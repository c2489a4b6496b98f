#pragma once

class EffectsContext;

/** Makes the channel area build its "FX" page as the effects tab of the context (which must
    outlive every page built); null puts the stand-in back. The effects layer cannot derive from
    the channel area's page interface, so the shell wraps the tab in it. */
void installEffectsTab (EffectsContext* context);

#pragma once

/*  The scene, routing-scene and effect-preset savers and loaders (the channel preset saver is
    the preset store's). Each runs on the message thread from a button: it asks for the file,
    writes it or posts one text job with the file's text, and reports every failure in a box.
    A loader never changes the tree itself (the routing filter's source copies aside). */

/** The whole mixer state, "*.scn". */
void saveScene();

/** Input and return sources and the output routing, "*.scn". */
void saveRoutingScene();

/** The effect unit of slot 0-3, "*.efx". */
void saveEffectPreset (int slot);

/** A whole scene; the effect units' parameters are asked of the mixer once it is applied. */
void loadScene();

/** The sections of a scene (or routing scene) ticked on the routing pages. */
void loadRoutingScene();

/** A channel preset onto the selected strip. */
void loadChannelPreset();

/** An effect preset onto the effect unit of slot 0-3. */
void loadEffectPreset (int slot);

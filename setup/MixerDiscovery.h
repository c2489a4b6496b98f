#pragma once

/** Sends the discovery probe to the mixers on the local networks; their replies reach the
    connection page through the link. Called once when the start-up has reopened the tool
    windows, and by the connection page.

    The probe's targets come with the connection page's own work; until then this sends
    nothing. */
void discoverMixers();

#pragma once

/** Points the mixer's analyser (/-stat/rta "source" and "pos") at what the analyser page asks
    for: the monitor bus while a solo is active under solo priority, else the page's chosen
    source, else the selected channel; the tap follows the page's "pos". Both are set with
    setIndex, so only an actual change is sent. Does nothing before both trees exist.
    Message thread only. */
void applyAnalyserSourceRule();

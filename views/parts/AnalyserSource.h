#pragma once

/** Where the mixer's analyser listens, as every analyser view decides it: the monitor bus while
    a solo is active under the analyser page's solo priority, else the source chosen on the
    analyser page (its list position minus one), else the selected channel; the tap follows the
    page's own. Both go to /-stat/rta through setIndex, so only an effective change is sent.
    Nothing happens before both trees exist. Message thread only. */
void pointAnalyserAtSource();

/** The mixer's analyser source while a solo has priority: "MON". */
constexpr int analyserMonitorSource = 32;

/** Whether a solo is active under the analyser page's solo priority. */
bool soloHasAnalyserPriority();

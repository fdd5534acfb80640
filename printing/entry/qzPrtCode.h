#pragma once
// The printing library's one export. The main program hands over its lottery code ("vqm"), a play
// code and its bet lines joined by CR LF, all GBK; the call shows the print window modally and
// returns when the user closes it. It must be called on the caller's user-interface thread.

#ifdef __cplusplus
extern "C" {
#endif

__attribute__((visibility("default"))) void qzPrtCode(const char *lotteryCode, const char *playCode,
                                                      const char *betText);

#ifdef __cplusplus
}
#endif

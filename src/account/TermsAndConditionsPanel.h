#pragma once
// The terms and conditions page of the sub-settings: fetched from the server each time it opens, its
// title shown in capitals and its description as rich text.

#include "account/InfoTextPage.h"

class TermsAndConditionsPanel : public InfoTextPage {
public:
    TitleDescription data;

    void CallTAndC();
    void TANDCdataProcess(const EventResponse<TitleDescription>& response);

protected:
    void OnEnable() override;
};

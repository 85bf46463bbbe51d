// A dialog service that records the messages and answers them with OK, and runs
// a test's step on each screen shown modally (which it then closes).
#pragma once

#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <functional>
#include <vector>

namespace torka::payables::testing {

class RecordingDialogs : public ui::DialogService {
public:
    ui::DialogAnswer Execute(const ui::DialogCall& call) override
    {
        ui::DialogAnswer answer;
        if (call.kind == ui::DialogKind::Message)
            messages.push_back(call.text);
        else
            answer.result = ui::mrCancel;
        return answer;
    }
    void ModalShown(ui::Form& form) override
    {
        modalForms.push_back(form.objectName());
        if (onModal)
            onModal(form);
        form.Close();
    }
    std::vector<QString> messages;
    std::vector<QString> modalForms;
    std::function<void(ui::Form&)> onModal;
};

} // namespace torka::payables::testing

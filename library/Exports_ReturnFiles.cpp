// The ten return-file exports. Each takes the address of the host's variable
// that holds its return form, runs the bank's reader on the form's file with
// the look-ups on the library's main connection, and fills the form's list;
// nothing is caught, errors reach the host.
#include "library/Exports.h"
#include "library/ReturnForm.h"
#include "library/RoutineContracts.h"

#include "finance/return_files/ReturnDataset.h"
#include "finance/return_files/ReturnExports.h"
#include "finance/return_files/ReturnReaders.h"
#include "platform/db/MemoryDataset.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Variant.h"

#include <QStringList>

namespace {

using namespace torka;
using namespace torka::returns;

// The readers' view of the host's form: rows go into the form's own list.
class HostFormScreen final : public ReturnScreen {
public:
    explicit HostFormScreen(library::ReturnForm& form) : form_(form) {}

    QString returnFilePath() const override { return form_.ReturnFilePath(); }
    int modoRetorno() const override { return form_.GetModoRetorno(); }
    void setModoRetorno(int mode) override { form_.SetModoRetorno(mode); }
    void setCaption(const QString& caption) override { form_.SetReturnCaption(caption); }
    void setProcessEnabled(bool enabled) override { form_.SetProcessEnabled(enabled); }
    void clearRows() override
    {
        fill({});
        form_.ShowWarnings({});
    }
    void setRows(const std::vector<ReturnRow>& rows) override { fill(rows); }
    RowSink* rowSink() override
    {
        receiverSink_.receiver = form_.RowReceiver();
        return receiverSink_.receiver ? &receiverSink_ : nullptr;
    }
    void showRefusal(const QString& message) override { form_.ShowRefusal(message); }
    void showWarnings(const std::vector<ReturnWarning>& warnings) override
    {
        // A receiver that took the notices as they came takes the late ones too.
        if (receiverSink_.receiver && receiverSink_.tookWarnings) {
            for (const ReturnWarning& w : warnings)
                receiverSink_.receiver->ReturnWarning(w.line, w.message, true);
            return;
        }
        QStringList messages;
        for (const ReturnWarning& w : warnings)
            messages << w.message;
        form_.ShowWarnings(messages);
    }

private:
    void fill(const std::vector<ReturnRow>& rows)
    {
        db::MemoryDataset& list = form_.Retorno();
        if (list.FieldCount() == 0) {
            list.Close();
            declareReturnFields(list);
        }
        fillReturnDataset(list, rows);
    }

    // The rows of a form that takes them one at a time, as the list's values.
    struct ReceiverSink final : RowSink {
        library::ReturnRowReceiver* receiver = nullptr;
        std::vector<Variant> values;
        bool tookWarnings = false;
        void add(ReturnRow&& row) override
        {
            returnRowValues(row, values);
            receiver->ReturnRow(values);
        }
        bool warning(const ReturnWarning& w) override
        {
            if (!receiver->ReturnWarning(w.line, w.message, false))
                return false;
            tookWarnings = true;
            return true;
        }
    };

    library::ReturnForm& form_;
    ReceiverSink receiverSink_;
};

void processarRetorno(ReturnFileRoutine routine, library::ReturnForm** returnFormRef)
{
    if (!returnFormRef || !*returnFormRef)
        throw Exception(QStringLiteral("Tela de retorno não informada."));
    HostFormScreen screen(**returnFormRef);
    ReturnScreen* reference = &screen;
    RunReturnExport(routine, &reference);
}

} // namespace

extern "C" {

void ex_processar_retorno_bradesco(library::ReturnForm** f) { processarRetorno(ProcessarRetornoBradesco, f); }
void ex_processar_retorno_bradescocnab240(library::ReturnForm** f) { processarRetorno(ProcessarRetornoBradescoCNAB240, f); }
void ex_processar_retorno_cnab240(library::ReturnForm** f) { processarRetorno(ProcessarRetornoCNAB240, f); }
void ex_processar_retorno_brasil(library::ReturnForm** f) { processarRetorno(ProcessarRetornoBrasil, f); }
void ex_processar_retorno_hsbc(library::ReturnForm** f) { processarRetorno(ProcessarRetornoHSBC, f); }
void ex_processar_retorno_itau(library::ReturnForm** f) { processarRetorno(ProcessarRetornoItau, f); }
void ex_processar_retorno_real(library::ReturnForm** f) { processarRetorno(ProcessarRetornoReal, f); }
void ex_processar_retorno_unibanco(library::ReturnForm** f) { processarRetorno(ProcessarRetornoUnibanco, f); }
void ex_processar_retorno_santander(library::ReturnForm** f) { processarRetorno(ProcessarRetornoSantander, f); }
void ex_processar_retorno_safra(library::ReturnForm** f) { processarRetorno(ProcessarRetornoSafra, f); }

} // extern "C"

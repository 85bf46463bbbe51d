// TF_Titulo_Receber_Inconsistencias ("Detalhes Inconsistência"): the problems the last boleto
// run recorded for one receivable title (TORKA_FIN.TITULO_RECEB_INCONSISTENCIA), read only,
// one message a row. The list opens it from a title's "Gerado" cell and releases it after one
// showing.
#pragma once

#include "core/forms/C_DetailGrid7.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TF_Titulo_Receber_Inconsistencias;
}

namespace torka::receivables {

class TF_Titulo_Receber_Inconsistencias : public forms::TCF_DetailGrid7 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Inconsistencias(QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Inconsistencias() override;

    // The title whose problems FormShow reads.
    double SequencialTituloReceber = 0;
    db::Query Q_Inconsistencias;
    db::DataSource DS_Inconsistencias;

    void FormShow(QObject* sender);

private:
    std::unique_ptr<Ui::TF_Titulo_Receber_Inconsistencias> tela;
};

// Whether a list row offers its problems: no boleto generated and at least one problem.
bool MostraBotaoInconsistencias(const QString& gerado, int quantidade);

// The problems of one title shown modally; the form is released when it closes.
void MostraInconsistenciasTitulo(QWidget* owner, double sequencialTituloReceber);

} // namespace torka::receivables

// The two views of a title's purchase invoice: TF_Titulo_Pagar_Vencimentos_Notas_Entrada
// ("Vencimentos da Nota de Entrada"), the invoice's payable titles, and
// TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada ("Titulo Pagar Detalhe Anexos Nota Entrada"), the
// files of the invoice and of its titles, one opened by a click on its file name. Both read the
// database only; the opener sets the invoice and releases them after one showing.
#pragma once

#include "core/forms/C_Form.h"
#include "core/forms/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TF_Titulo_Pagar_Vencimentos_Notas_Entrada;
class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada;
}

namespace torka::payables {

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* owner = nullptr);
    ~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() override;

    int pb_Sequencial_Nota_Entrada = 0;
    db::Query Q_VencimentosNotaEntrada;
    db::DataSource DS_VencimentosNotaEntrada;
    void FormShowVencimentos(QObject* sender);

    std::unique_ptr<Ui::TF_Titulo_Pagar_Vencimentos_Notas_Entrada> tela;
};

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* owner = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() override;

    db::Query Q_NotaEntradaAnexos;
    db::DataSource DS_NotaEntradaAnexos;
    // Writes the current row's file to the attachments' folder and opens it; its path or empty.
    QString AbreArquivoAtual();

    std::unique_ptr<Ui::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada> tela;
};

// The opener's road: the list shown modally when the invoice has attachments, else the warning.
void MostraAnexosNotaEntrada(QWidget* owner, double notaEntrada);

} // namespace torka::payables

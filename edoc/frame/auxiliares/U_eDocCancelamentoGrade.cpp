// TF_eDocCancelamento's grid of several notes with scanner items: each row's physical receipt or
// destination order, chosen by search or typed, checked on Enter; each row's expedition
// transfer and its undo. The rows are edited in the notes dataset's cache only.
#include "edoc/frame/auxiliares/U_eDocCancelamento.h"

#include "core/forms/PesquisaGlobalBase.h"
#include "edoc/frame/auxiliares/CancelamentoPedidos.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QFrame>
#include <QRadioButton>

namespace torka::edoc {

namespace {

const QString kRecepcao = QStringLiteral("id_recepcao_produto"), kDestino = QStringLiteral("sequencial_pedido_destino"),
              kFinalizada = QStringLiteral("finalizada_tranferencia_pedido"),
              kBotao = QStringLiteral("botao_tranferencia_pedido");

double Valor(db::Dataset* q, const QString& nome)
{
    if (!q || !q->Active() || q->IsEmpty() || !q->FindField(nome))
        return 0;
    return q->FieldByName(nome).AsFloat();
}

// A row's column set in the cache.
void Grava(db::Dataset* q, const QString& nome, const Variant& valor)
{
    if (!q->FindField(nome))
        return;
    q->Edit();
    q->FieldByName(nome).SetValue(valor);
    q->Post();
}

int Coluna(ui::DBGrid* grade, const QString& campo)
{
    for (int i = 0; i < grade->ColumnCount(); ++i)
        if (grade->Column(i).FieldName.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

void TF_eDocCancelamento::configurarGrade()
{
    dsNotas_.SetDataSet(notas_);
    cxGrid2Level1NotasFat->SetMultiSelect(true);
    cxGrid2Level1NotasFat->OnEditButtonClick = [this](QObject*, int coluna) { pesquisarNaGrade(coluna); };
    cxGrid2Level1NotasFat->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) { gradeKeyDown(key); };
}

void TF_eDocCancelamento::configurarColunasGrade()
{
    if (!notas_ || !notas_->Active() || !pnlDocumentosItensLeitor->isVisibleTo(this))
        return;
    const bool desistencia = rdbDesistenciaVenda->isChecked();
    std::vector<ui::GridColumn> colunas;
    auto coluna = [&](const QString& campo, const QString& titulo) -> ui::GridColumn* {
        if (!notas_->FindField(campo))
            return nullptr;
        ui::GridColumn c;
        c.FieldName = campo;
        c.Caption = titulo;
        colunas.push_back(c);
        return &colunas.back();
    };
    if (auto* c = coluna(QStringLiteral("numero_documento"), QStringLiteral("Documento")))
        c->ReadOnly = true;
    if (auto* c = coluna(kRecepcao, QStringLiteral("Recepção Física"))) {
        c->Visible = desistencia;
        c->ReadOnly = vRecepcaoAutomatica;
        c->EllipsisButton = !vRecepcaoAutomatica;
    }
    if (auto* c = coluna(kDestino, QStringLiteral("Pedido Destino"))) {
        c->Visible = !desistencia;
        c->EllipsisButton = true;
    }
    if (auto* c = coluna(kFinalizada, QStringLiteral("Transferência Expedição"))) {
        c->Visible = !desistencia;
        c->CheckBox = true;
        c->ReadOnly = true;
    }
    if (auto* c = coluna(kBotao, QStringLiteral("Transferir"))) {
        c->Visible = !desistencia;
        c->ReadOnly = true;
        c->EllipsisButton = true;
    }
    if (cxGrid2Level1NotasFat->DataSource() != &dsNotas_)
        cxGrid2Level1NotasFat->SetDataSource(&dsNotas_);
    cxGrid2Level1NotasFat->SetColumns(std::move(colunas));
}

bool TF_eDocCancelamento::gradeEmUso() const
{
    return vVariosDocumentosComLeitor && pnlDocumentosItensLeitor->isVisibleTo(this);
}

void TF_eDocCancelamento::transferirLinha()
{
    const double destino = rdbNovoFaturamento->isChecked() ? Valor(notas_, kDestino) : 0;
    if (destino <= 0)
        return;
    const double nota = Valor(notas_, QStringLiteral("id_nota_fiscal"));
    const bool finalizada = transferencia->transferir(Valor(notas_, QStringLiteral("sequencial_pedido")), destino);
    if (finalizada) {
        transferidoGrade_.insert(nota, destino);
        ui::MessageDlg(QStringLiteral("Transferência Concluída"), ui::MsgDlgType::Information, ui::mbOK);
    }
    Grava(notas_, kFinalizada, Variant(finalizada ? 1.0 : 0.0));
}

void TF_eDocCancelamento::pesquisarNaGrade(int coluna)
{
    if (coluna < 0 || coluna >= cxGrid2Level1NotasFat->ColumnCount())
        return;
    const QString campo = cxGrid2Level1NotasFat->Column(coluna).FieldName;
    const double empresa = Valor(notas_, QStringLiteral("codigo_empresa"));
    if (campo.compare(kBotao, Qt::CaseInsensitive) == 0) {
        transferirLinha();
        return;
    }
    Variant escolhido;
    if (campo.compare(kRecepcao, Qt::CaseInsensitive) == 0 && !vRecepcaoAutomatica)
        escolhido = pesquisar({.SQL = SqlPesquisaRecepcaoFisica(Valor(notas_, QStringLiteral("sequencial_nota")), empresa),
                               .ResultField = 1,
                               .DefaultField = 1,
                               .DefaultOperator = 3});
    else if (campo.compare(kDestino, Qt::CaseInsensitive) == 0)
        escolhido = pesquisar(
            {.SQL = SqlPesquisaPedidoDestino(empresa), .ResultField = 1, .DefaultField = 2, .DefaultOperator = 3});
    else
        return;
    if (!escolhido.isNull())
        Grava(notas_, campo.toLower(), Variant(escolhido.AsFloat()));
}

void TF_eDocCancelamento::gradeKeyDown(int& key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const int atual = cxGrid2Level1NotasFat->SelectedIndex();
    const bool desistencia = rdbDesistenciaVenda->isChecked();
    const QString campo = desistencia ? kRecepcao : kDestino;
    if (atual < 0 || atual != Coluna(cxGrid2Level1NotasFat, campo))
        return;
    if (notas_->State() == db::DataSetState::Edit)
        notas_->Post();
    if (desistencia) {
        ValidarRecepcaoFisica();
    } else {
        // Another destination for a row already transferred: that transfer is undone first.
        const double nota = Valor(notas_, QStringLiteral("id_nota_fiscal"));
        const double anterior = transferidoGrade_.value(nota, 0);
        const double novo = Valor(notas_, kDestino);
        if (anterior > 0 && anterior != novo) {
            if (!transferencia->desfazer(Valor(notas_, QStringLiteral("sequencial_pedido")), anterior)) {
                Grava(notas_, kDestino, Variant(anterior));
            } else {
                transferidoGrade_.remove(nota);
                Grava(notas_, kFinalizada, Variant(0.0));
            }
        }
        ValidaPedidoDestino();
    }
    notas_->Next();
    key = 0;
}

bool TF_eDocCancelamento::desfazerTransferenciasGrade()
{
    if (!rdbNovoFaturamento->isChecked() && transferidoGrade_.isEmpty())
        return true;
    // Only the rows whose expedition was transferred here are moved back.
    for (notas_->First(); !notas_->Eof(); notas_->Next()) {
        const double nota = Valor(notas_, QStringLiteral("id_nota_fiscal"));
        const double destino = transferidoGrade_.value(nota, 0);
        if (destino <= 0)
            continue;
        if (!transferencia->desfazer(Valor(notas_, QStringLiteral("sequencial_pedido")), destino))
            return false;
        transferidoGrade_.remove(nota);
        Grava(notas_, kFinalizada, Variant(0.0));
    }
    return true;
}

void TF_eDocCancelamento::limparDestinoGrade() { Grava(notas_, kDestino, Variant()); }

} // namespace torka::edoc

#include "finance/payables/views/U_AprovacaoTituloPagarTitulosConvertido.h"

#include "finance/payables/views/AberturaNotaEntrada.h"
#include "finance/payables/views/DetalhesAprovacao.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/UiBinder.h"
#include "ui_U_AprovacaoTituloPagarTitulosConvertido.h"

#include <QPainter>

namespace torka::payables::views {

namespace {

// The selected row's background (the platform's 6956042, blue-green-red).
const QColor kFundoSelecionado(10, 36, 106);

} // namespace

TF_AprovacaoTituloPagarTitulosConvertido::TF_AprovacaoTituloPagarTitulosConvertido(QWidget* owner)
    : TF_Single_Form(owner), tela(std::make_unique<Ui::TF_AprovacaoTituloPagarTitulosConvertido>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_AprovacaoTituloPagarTitulosConvertido"));
    SetCaption(QStringLiteral("Aprovação Financeiro - Títulos Origem"));
    b_Nota = tela->b_Nota;
    b_Nota->OnClick = [this](QObject* s) { b_NotaClick(s); };
    Q_TItulos.Name = QStringLiteral("Q_TItulos");
    Q_TItulos.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_TItulos.SQL().SetText(QString::fromUtf8(kSqlTitulosConvertido));
    Q_TItulos.AddField(QStringLiteral("DATA_VENCIMENTO"), db::FieldType::Date);
    Q_TItulos.AddField(QStringLiteral("DATA_LIVRO_NOTA"), db::FieldType::Date);
    Q_TItulos.AfterOpen = [](db::Dataset& d) {
        if (db::Field* f = d.FindField(QStringLiteral("VALOR")))
            f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    Q_TItulos.AfterScroll = [this](db::Dataset&) { HabilitaNota(); };
    if (AbreNotaEntrada())
        AbreNotaFiscal = [this](int empresa, const Variant& livro, double nota) { AbreNotaEntrada()(this, empresa, livro, nota); };
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Titulos"), &DS_Titulos).Apply();
    tela->DBGrid1->OnDrawColumnCell = [](QObject*, ui::DrawCellArgs& a) {
        const bool selecionada = a.State & ui::gdSelected;
        a.Painter->fillRect(a.Rect, selecionada ? kFundoSelecionado : QColor(Qt::white));
        a.Painter->setPen(selecionada ? Qt::white : Qt::black);
        const bool numero = a.Field && (a.Field->DataType() == db::FieldType::Float || a.Field->DataType() == db::FieldType::Integer);
        a.Painter->drawText(a.Rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft), a.Text);
    };
}

TF_AprovacaoTituloPagarTitulosConvertido::~TF_AprovacaoTituloPagarTitulosConvertido() { tela->DBGrid1->SetDataSource(nullptr); }

void TF_AprovacaoTituloPagarTitulosConvertido::AbreTitulo(double sequencialTituloPagar)
{
    Q_TItulos.Close();
    Q_TItulos.ParamByName(QStringLiteral("sequencial_titulo_pagar")).SetAsFloat(sequencialTituloPagar);
    Q_TItulos.Open();
    HabilitaNota();
}

void TF_AprovacaoTituloPagarTitulosConvertido::HabilitaNota()
{
    const bool temNota = !Q_TItulos.IsEmpty() && Q_TItulos.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat() > 0;
    b_Nota->setEnabled(temNota && AbreNotaFiscal);
    b_Nota->setToolTip(temNota && !AbreNotaFiscal ? QString::fromUtf8(kNotaEntradaIndisponivel) : QStringLiteral("Nota Fiscal"));
}

void TF_AprovacaoTituloPagarTitulosConvertido::b_NotaClick(QObject*)
{
    if (!b_Nota->isEnabled() || Q_TItulos.IsEmpty() || !AbreNotaFiscal)
        return;
    AbreNotaFiscal(Q_TItulos.FieldByName(QStringLiteral("CODIGO_EMPRESA_NOTA")).AsInteger(),
                   Q_TItulos.FieldValues(QStringLiteral("DATA_LIVRO_NOTA")),
                   Q_TItulos.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat());
}

} // namespace torka::payables::views

#include "moc_U_AprovacaoTituloPagarTitulosConvertido.cpp"

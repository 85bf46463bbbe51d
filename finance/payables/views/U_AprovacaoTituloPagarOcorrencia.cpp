#include "finance/payables/views/U_AprovacaoTituloPagarOcorrencia.h"

#include "finance/payables/views/DetalhesAprovacao.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/UiBinder.h"
#include "ui_U_AprovacaoTituloPagarOcorrencia.h"

#include <QPainter>

namespace torka::payables::views {

namespace {

// The motive column's background (the platform's 15792383, blue-green-red).
const QColor kFundoMotivo(0xFF, 0xF8, 0xF0);

} // namespace

TF_AprovacaoTituloPagarOcorrencia::TF_AprovacaoTituloPagarOcorrencia(QWidget* owner)
    : TF_Single_Form(owner), tela(std::make_unique<Ui::TF_AprovacaoTituloPagarOcorrencia>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_AprovacaoTituloPagarOcorrencia"));
    SetCaption(QStringLiteral("Histórico Cancelamento de Visto e Aprovação"));
    Q_Ocorrencia.Name = QStringLiteral("Q_Ocorrencia");
    Q_Ocorrencia.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Ocorrencia.SQL().SetText(QString::fromUtf8(kSqlHistoricoCancelamentoAprovacao));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Ocorrencia"), &DS_Ocorrencia).Apply();
    tela->DBGrid1->OnDrawColumnCell = [](QObject*, ui::DrawCellArgs& a) {
        if (a.State & ui::gdSelected) {
            a.Handled = false;
            return;
        }
        const bool motivo = a.Field && a.Field->FieldName() == QLatin1String("MOTIVO");
        a.Painter->fillRect(a.Rect, motivo ? kFundoMotivo : QColor(Qt::white));
        a.Painter->setPen(Qt::black);
        a.Painter->drawText(a.Rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, a.Text);
    };
}

TF_AprovacaoTituloPagarOcorrencia::~TF_AprovacaoTituloPagarOcorrencia() { tela->DBGrid1->SetDataSource(nullptr); }

void TF_AprovacaoTituloPagarOcorrencia::AbreItem(const QString& tipo, double chave)
{
    const ChavesHistoricoCancelamento c = ChavesDoItem(tipo, chave);
    Q_Ocorrencia.Close();
    for (size_t i = 0; i < c.Parametros.size(); ++i)
        Q_Ocorrencia.ParamByName(QLatin1String(c.Parametros[i])).SetAsFloat(c.Valores[i]);
    Q_Ocorrencia.Open();
}

} // namespace torka::payables::views

#include "moc_U_AprovacaoTituloPagarOcorrencia.cpp"

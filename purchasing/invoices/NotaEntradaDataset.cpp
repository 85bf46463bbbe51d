#include "purchasing/invoices/NotaEntradaDataset.h"

#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/NotaEntradaSql.h"

namespace torka::purchasing {

NotaEntradaDataset::NotaEntradaDataset() : DS_Nota_Entrada(&Q_Nota_Entrada)
{
    Q_Nota_Entrada.Name = QStringLiteral("Q_Nota_Entrada");
    Q_Nota_Entrada.SQL().SetText(QString::fromUtf8(kSqlNotaEntrada));
    Q_Nota_Entrada.SetCachedUpdates(true);
    Upd_Nota_Entrada.ModifySQL().SetText(QString::fromUtf8(kSqlGravaNotaEntrada));
    Q_Nota_Entrada.SetUpdateObject(&Upd_Nota_Entrada);
    Q_Nota_Entrada.BeforePost = [this](db::Dataset&) { AntesDeGravar(); };
    Vincula(Q_Nota_Entrada, {});
}

void NotaEntradaDataset::Vincula(db::Query& q, const FiltroNotas& f)
{
    const auto sn = [](bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); };
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(f.empresa);
    q.ParamByName(QStringLiteral("DATA_INICIAL")).SetValue(f.dataInicial);
    q.ParamByName(QStringLiteral("DATA_FINAL")).SetValue(f.dataFinal);
    q.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(f.chave);
    q.ParamByName(QStringLiteral("FECHADA")).SetAsString(sn(f.fechadas));
    q.ParamByName(QStringLiteral("CANCELADA")).SetAsString(sn(f.canceladas));
    q.ParamByName(QStringLiteral("DENEGADA")).SetAsString(sn(f.denegadas));
}

void NotaEntradaDataset::Abre(const FiltroNotas& filtro)
{
    Q_Nota_Entrada.Close();
    Vincula(Q_Nota_Entrada, filtro);
    Q_Nota_Entrada.Open();
}

void NotaEntradaDataset::AntesDeGravar()
{
    const auto recusa = ChecaNotaEntrada(Q_Nota_Entrada, ChaveHabilitada && ChaveHabilitada());
    if (!recusa)
        return;
    ui::MessageDlg(recusa->mensagem, recusa->aviso ? ui::MsgDlgType::Warning : ui::MsgDlgType::Error, ui::mbOK);
    if (FocaCampo)
        FocaCampo(recusa->campo);
    Abort();
}

} // namespace torka::purchasing

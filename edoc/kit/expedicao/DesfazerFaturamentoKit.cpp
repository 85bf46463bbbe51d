#include "edoc/kit/expedicao/DesfazerFaturamentoKit.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace torka::edoc::expedicao {

bool remessaContaOrdemFechada(const db::Dataset& linha)
{
    const auto campo = [&linha](const char* nome) { return linha.FindField(QString::fromLatin1(nome)); };
    const db::Field* exige = campo("exigir_chave_adiquirente_roman");
    const db::Field* fechamento = campo("data_fechamento_remessa");
    const db::Field* remessa = campo("nota_remessa_referenciada");
    return exige && !exige->IsNull() && exige->AsInteger() == 1 && fechamento && !fechamento->IsNull() &&
           !fechamento->AsString().trimmed().isEmpty() && remessa && !remessa->IsNull() && remessa->AsFloat() > 0;
}

QString avisoRemessaContaOrdemFechada()
{
    return QStringLiteral("Atenção! Este Romaneio possui Remessa por Conta e Ordem fechada.") + QLatin1Char('\r') +
           QStringLiteral("É necessário \"desfazer o fechamento\" da Remessa por Conta e Ordem desse romaneio para cancelar o faturamento.");
}

faturamento::DesfazerFaturamento desfazerFaturamentoKit(const LigacoesDesfazerKit& l)
{
    faturamento::DesfazerFaturamento d;
    d.Q_Romaneio = l.Q_Romaneio;
    d.selecionarNFe = l.selecionarNFe;
    d.reselecionarDocumentos = [](db::Dataset&) {};
    const auto habilitar = l.habilitarBotoes;
    d.habilitarBotoes = [habilitar](bool sim) {
        if (habilitar)
            habilitar(sim, false);
    };
    d.habilitarBotoesAposFalha = [habilitar] {
        if (habilitar)
            habilitar(true, true);
    };
    const auto avisa = l.avisa;
    d.recusaPedido = [avisa](db::Dataset& linha) {
        if (!remessaContaOrdemFechada(linha))
            return false;
        if (avisa)
            avisa(avisoRemessaContaOrdemFechada());
        return true;
    };
    if (l.restaurarIcmsStRetido)
        d.recalcularIcmsStRetido = l.restaurarIcmsStRetido;
    d.webhookFaturamento = l.webhookFaturamento;
    return d;
}

} // namespace torka::edoc::expedicao

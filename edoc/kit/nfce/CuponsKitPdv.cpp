// The kit-mode manager's side of the points of sale: the NFC-e mode of the server by the
// point of sale's emission type, the NF-e mode and status kept by the server, the CT-e mode
// read from it, and the CF-e SAT coupons through TSAT (the manager's SAT operations).
#include "edoc/kit/nfce/CuponsKit.h"

#include "core/U_CodificaURL.h"
#include "edoc/server/sat/OperacoesCFe.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc::kit {

void CuponsKit::SetarModoManagerNFCe(const QString& modo)
{
    static const std::pair<const char*, const char*> kModos[] = {{"1", "1"}, {"5", "FSDA"}, {"9", "10"}};
    QString valor;
    for (const auto& [tipo, servidor] : kModos)
        if (modo == QLatin1String(tipo))
            valor = QString::fromLatin1(servidor);
    // A type with no mode on the server would ask it for an empty mode: refused, nothing sent.
    if (valor.isEmpty()) {
        if (erro)
            erro(QStringLiteral("Problemas ao alterar Modo!\rTipo de emissão sem modo no Manager e-Doc: ") + modo);
        return;
    }
    try {
        cliente().Get(QStringLiteral("/ManagerAPIWeb/nfce/modo?modo=") + CodificaURL(valor));
    } catch (const Exception& e) {
        if (erro)
            erro(QStringLiteral("Problemas ao alterar Modo!\r") + e.Message());
    }
}

void CuponsKit::AlterarModoNFeParametros(const QString& modo)
{
    try {
        const QString servidor = modo == QLatin1String("FS-DA") ? QStringLiteral("FSDA") : modo;
        // A reply that reports an exception is a failed change, not a success.
        validaException(cliente().Get(QStringLiteral("/ManagerAPIWeb/nfe/modo?Modo=") + CodificaURL(servidor)),
                        cliente().delimitador());
        if (informacao)
            informacao(modo.toUpper() != QLatin1String("NORMAL")
                           ? QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo + QLatin1Char('\r')
                           : QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo);
    } catch (const Exception& e) {
        if (erro)
            erro(QStringLiteral("Problemas ao alterar Modo!\r") + e.Message());
    }
}

QString CuponsKit::ConsultarStatusNFeParametros()
{
    const QString resposta = cliente().Get(QStringLiteral("/ManagerAPIWeb/nfe/status"));
    if (!CertificadoVencido(resposta))
        validaException(resposta, cliente().delimitador());
    return resposta;
}

QString CuponsKit::retornaModoCTe()
{
    const QString resposta = cliente().Get(QStringLiteral("/ManagerAPIWeb/cte/modo?getconfig"));
    validaException(resposta, cliente().delimitador());
    if (!resposta.toUpper().contains(QLatin1String("MODOOPERACAO=FSDA")))
        return QStringLiteral("NORMAL");
    QString apos = resposta.mid(resposta.indexOf(QLatin1String("AMBIENTE=")) + 9);
    apos.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1String("#$"), QLatin1String("  "));
    const bool homologacao = resposta.contains(QLatin1String("AMBIENTE=")) && apos.left(1) == QLatin1String("2");
    lblAmbiente = homologacao ? QStringLiteral("Homologação") : QStringLiteral("Produção");
    if (mostraAmbiente)
        mostraAmbiente(lblAmbiente);
    if (selecionaModo)
        selecionaModo(1);
    return QStringLiteral("CONTINGENCIA");
}

edoc_kit::TRetornoManager CuponsKit::EnviarCFeSAT(double id_Cupom, QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                                        TTipoEnvio TipoEnvio)
{
    sat::OperacoesCFe sat(conexao_, transporteSat);
    return sat.EnviarCFeSAT(id_Cupom, mmFita, FormaEmissaoSelecionada, TipoEnvio);
}

bool CuponsKit::ReenviarCFe(double idCupom, QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                            const QString& UserName, TTipoEnvio TipoEnvio)
{
    sat::OperacoesCFe sat(conexao_, transporteSat);
    return sat.ReenviarCFe(idCupom, mmFita, FormaEmissaoSelecionada, UserName, TipoEnvio);
}

void CuponsKit::CancelarCFe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa, QTextEdit* mmFita,
                            const QString& UserName, TTipoEnvio TipoEnvio)
{
    sat::OperacoesCFe sat(conexao_, transporteSat);
    sat.CancelarCFe(id_Cupom, chave_Acesso, Justificativa, mmFita, UserName, TipoEnvio);
}

} // namespace torka::edoc::kit

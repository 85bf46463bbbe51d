#include "edoc/server/cte/StatusCTe.h"

#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/cte/EnvioCTe.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {

// The text after the first occurrence of a key (after skip more characters); empty without it.
QString AposCTe(const QString& texto, const QString& chave, int salto = 0)
{
    const int i = texto.indexOf(chave);
    return i < 0 ? QString() : texto.mid(i + chave.size() + salto);
}

QString LimpaCTe(QString texto, const QString& fim)
{
    const int i = texto.indexOf(fim);
    if (i >= 0)
        texto.truncate(i);
    return texto.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
}

} // namespace

StatusCTe validarStatusCTe(const QString& resposta)
{
    StatusCTe s;
    const QString ambiente = AposCTe(resposta, QStringLiteral("AMBIENTE="));
    s.ambiente = LimpaCTe(ambiente, QStringLiteral("MODOATUAL"));
    const QString modo = AposCTe(ambiente, QStringLiteral("MODOATUAL=")).left(10).toUpper();
    static const char* const kModos[] = {"NORMAL", "FSDA", "SVCRS", "SVCSP"};
    for (int i = 0; i < 4; ++i)
        if (modo.contains(QLatin1String(kModos[i]))) {
            s.itemModo = i;
            break;
        }
    const QString scan = AposCTe(resposta, QStringLiteral("SCAN="), 4);
    s.scan = LimpaCTe(scan, QStringLiteral("NORMAL="));
    s.sefaz = LimpaCTe(AposCTe(scan, QStringLiteral("NORMAL="), 4), QStringLiteral("[Estatística]"));
    return s;
}

StatusCTe consultarStatusCTe(const ClienteManager& cliente)
{
    const QString resposta = cliente.Get(MontaCaminho("status", kTipoCTe));
    if (auto vencido = CertificadoVencido(resposta))
        throw Exception(*vencido);
    validaException(resposta, cliente.delimitador());
    return validarStatusCTe(resposta);
}

QString alterarModoCTe(const ClienteManager& cliente, const QString& modo)
{
    const QString palavra = QString(modo).remove(QLatin1Char('-')).trimmed();
    const QString resposta = cliente.Get(MontaCaminho("modo", kTipoCTe, {{QStringLiteral("modo"), palavra}}));
    validaException(resposta, cliente.delimitador());
    return resposta;
}

ModoAtualCTe LeModoAtualCTe(const QString& resposta)
{
    ModoAtualCTe m;
    if (!resposta.toUpper().contains(QLatin1String("MODOOPERACAO=FSDA")))
        return m;
    m.modo = QStringLiteral("CONTINGENCIA");
    QString resto = AposCTe(resposta, QStringLiteral("AMBIENTE="));
    resto.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1String("#$"), QLatin1String(" "));
    m.ambiente = resto.left(1) == QLatin1String("2") ? QStringLiteral("Homologação") : QStringLiteral("Produção");
    return m;
}

ModoAtualCTe retornaModoCTe(const ClienteManager& cliente)
{
    const QString resposta = cliente.Get(MontaCaminho("modoAtual", kTipoCTe));
    validaException(resposta, cliente.delimitador());
    return LeModoAtualCTe(resposta);
}

} // namespace torka::edoc

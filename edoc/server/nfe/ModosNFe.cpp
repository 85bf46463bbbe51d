/*
 * Holds the emission modes in two tables and turns them into what the screen and the server each
 * need. A choice on the screen goes through formaEmissaoNFe or formaEmissaoCTe to a numeric code,
 * and through palavraDoModo to the word sent to the server; a word read back goes through
 * itemDoModoServidor to a list position. The tables, the lists and the switch repeat the same
 * texts and positions, so a change to one must be carried to the others. The remaining functions
 * answer separate questions about FS-DA permission, the EPEC control and the certificate's expiry,
 * partly from the database.
 */
#include "edoc/server/nfe/ModosNFe.h"

#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {

// One row ties together the three forms of a mode: the list's text, the emission code and the
// server's word. Texts are compared exactly, hyphen and case included.
struct ModoNFe {
    const char* texto;  // of the list
    int codigo;
    const char* palavra;  // of the server
};
constexpr ModoNFe kModos[] = {
    {"Normal", 1, "Normal"}, {"FS-DA", 5, "FSDA"}, {"SVC-AN", 6, "SVCAN"}, {"SVC-RS", 7, "SVCRS"}, {"EPEC", 4, "EPEC"},
};

// Maps a server word to its position in the list of listarModosNFe. SVCAN and SVCRS share item 2
// because that list has a single SVC slot, filled with the company's own; FS and FSDA both mean
// item 1.
struct PalavraItem {
    const char* palavra;
    int item;
};
constexpr PalavraItem kPalavras[] = {
    {"NORMAL", 0}, {"FSDA", 1}, {"FS", 1}, {"SVCAN", 2}, {"SVCRS", 2}, {"EPEC", 3},
};

} // namespace

QStringList listarModosNFe(const QString& svc)
{
    // The order is a contract: itemDoModoServidor returns these positions, and formaEmissaoNFe
    // treats index 1 as FS-DA.
    return {QStringLiteral("Normal"), QStringLiteral("FS-DA"), svc, QStringLiteral("EPEC")};
}

QStringList listarModosCTe()
{
    return {QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SVC-RS"), QStringLiteral("SVC-SP")};
}

QStringList listarModoNormal() { return {QStringLiteral("Normal")}; }

TFormaEmissao formaEmissaoNFe(int item, const QString& texto, const QString& motivo)
{
    // Index 1 is FS-DA whatever its text says; the other items are decided by text, since item 2
    // may be either SVC. Item 2 with "SVC-RS" gives code 7, with "SVC-AN" code 6.
    const QString chave = item == 1 ? QStringLiteral("FS-DA") : texto;
    for (const ModoNFe& m : kModos)
        if (m.codigo != 1 && chave == QLatin1String(m.texto))
            return {m.codigo, QString::fromLatin1(m.texto), motivo};
    // Normal is skipped in the loop and serves as the fallback, so an empty or unknown text also
    // ends in code 1. The reason is carried along even then.
    return {1, QStringLiteral("Normal"), motivo};
}

TFormaEmissao formaEmissaoCTe(int item, const QString& motivo)
{
    // The position alone decides here, because this list is fixed. No selection (-1) falls to the
    // default, Normal.
    switch (item) {
    case 1:
        return {5, QStringLiteral("FS-DA"), motivo};
    case 2:
        return {7, QStringLiteral("SVC-RS"), motivo};
    case 3:
        return {8, QStringLiteral("SVC-SP"), motivo};
    default:
        return {1, QStringLiteral("Normal"), motivo};
    }
}

int itemDoModoServidor(const QString& palavra)
{
    // Spaces and case are forgiven, so " svcrs " gives 2. Hyphens are not: the screen's "FS-DA"
    // finds no row and gives -1.
    const QString p = palavra.trimmed().toUpper();
    for (const PalavraItem& w : kPalavras)
        if (p == QLatin1String(w.palavra))
            return w.item;
    return -1;
}

QString palavraDoModo(const QString& modo)
{
    for (const ModoNFe& m : kModos)
        if (modo == QLatin1String(m.texto))
            return QString::fromLatin1(m.palavra);
    // A text outside the table goes to the server unchanged instead of being replaced by a
    // default.
    return modo;
}

int carregarModoAtual(const ClienteManager& cliente, const QString& tipo)
{
    return itemDoModoServidor(
        ValorDaConfiguracao(cliente.Get(MontaCaminho("modoAtual", tipo)), QStringLiteral("ModoOperacao")));
}

QString alterarModoNFeServidor(const ClienteManager& cliente, const QString& modo)
{
    const QString resposta = cliente.Get(MontaCaminho("modo", kTipoNFe, {{QStringLiteral("modo"), palavraDoModo(modo)}}));
    // This must come before the text is cut, because a refusal raises here and would otherwise be
    // returned as if it were the confirmation.
    validaException(resposta, cliente.delimitador());
    // With delimiter "|", a reply "OK|Modo alterado" has i = 2 and yields "Modo alterado". Without
    // a delimiter, or when it does not occur, the whole reply is returned, trimmed.
    const qsizetype i = cliente.delimitador().isEmpty() ? -1 : resposta.indexOf(cliente.delimitador());
    return (i < 0 ? resposta : resposta.mid(i + cliente.delimitador().size())).trimmed();
}

QString AvisoModoAlterado(const QString& modo)
{
    // Every mode other than Normal, in whatever case, is announced as a contingency and asks for
    // the reason.
    if (modo.toUpper() == QLatin1String("NORMAL"))
        return QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo;
    return QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo +
           QStringLiteral("\rInforme o Motivo da Contingência.");
}

bool permiteContingenciaFSDA(int empresa)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT NVL(PERMITE_CONTIGENCIA_FSDA, 1) FROM TORKA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"));
    q.ParamByName(QStringLiteral("empresa")).SetAsInteger(empresa);
    q.Open();
    // A company with no parameter row is allowed FS-DA, in line with the NVL that reads a null as
    // 1. Of the stored values only 1 allows it.
    return q.Eof() || q.Fields(0).AsInteger() == 1;
}

std::optional<int> IntervaloControleEpec(int ativaControleEpec, int intervaloMinutos)
{
    if (ativaControleEpec != 1)
        return std::nullopt;
    // Checked only once the control is on, so a missing interval does not disturb companies that
    // do not use it.
    if (intervaloMinutos <= 0)
        throw Exception(QStringLiteral("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. "
                                       "Por favor Verique!"));
    // Minutes to milliseconds: 5 becomes 300000.
    return intervaloMinutos * 60000;
}

int ContagemEpecPendentes(int empresa)
{
    db::Query q;
    // SUBSTR counts from 1, so the model is read from characters 21 and 22 of the key.
    // FORMA_EMISSAO 4 is the EPEC code of kModos and must stay equal to it.
    q.SQL().SetText(QStringLiteral("SELECT COUNT(1) FROM TORKA_NFE.NOTA_FISCAL WHERE CODIGO_EMPRESA = :empresa "
                                   "AND CHAVE_ACESSO IS NOT NULL AND SUBSTR(CHAVE_ACESSO, 21, 2) = '55' "
                                   "AND SITUACAO = 'P' AND FORMA_EMISSAO = 4"));
    q.ParamByName(QStringLiteral("empresa")).SetAsInteger(empresa);
    q.Open();
    // COUNT returns a row even when nothing matches, so no Eof test is needed.
    return q.Fields(0).AsInteger();
}

QString AvisoVencimentoCertificado(int dias, int diasNotificacao)
{
    // The negative and zero cases come first, so they are reported whatever the notice period is.
    // With a notice period of 30, 29 days gives the warning and 30 gives an empty text.
    if (dias < 0)
        return QStringLiteral("O Certificado Digital expirou!");
    if (dias == 0)
        return QStringLiteral("O Certificado Digital Vence Hoje!");
    if (dias < diasNotificacao)
        return QStringLiteral("Faltam %1 Dia(s) para vencer o Certificado Digital!").arg(dias);
    return {};
}

int DiasParaVencimento(const QString& vencimento)
{
    db::Query q;
    // Truncating both dates makes the difference a whole number: an expiry at 23:59 tomorrow
    // counts as 1 at any hour of today. It turns negative from the day after expiry.
    q.SQL().SetText(QStringLiteral("SELECT TRUNC(TO_DATE(:vencimento, 'DD/MM/YYYY HH24:MI:SS')) - TRUNC(SYSDATE) FROM DUAL"));
    q.ParamByName(QStringLiteral("vencimento")).SetAsString(vencimento);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
}

} // namespace torka::edoc

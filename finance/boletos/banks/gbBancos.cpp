#include "finance/boletos/banks/gbBancos.h"

#include "platform/values/Exceptions.h"

#include <QDate>
#include <mutex>

namespace torka::boletos {

namespace bancos {

QString N(const QString& valor, int tamanho, const char16_t* campo)
{
    TgbCampo c;
    c.N(valor, tamanho, campo);
    return c.toString();
}

QString NE(const QString& valor, int tamanho, const char16_t* campo)
{
    TgbCampo c;
    c.NE(valor, tamanho, campo);
    return c.toString();
}

QString cedenteW(const TgbTitulo& t)
{
    const QString& c = t.Cedente.CodigoCedente;
    return F(c, c.size() > 7 ? static_cast<int>(c.size()) : 7);
}

void usoBanco7(const TgbTitulo& t, QString& AUsoBanco)
{
    if (!conta(t).UsoBanco.trimmed().isEmpty())
        AUsoBanco = F(conta(t).UsoBanco, 7);
}

void digitoResto(TgbCampo& destino, QStringView v)
{
    const int r = ValorModulo11(v, 7, true);
    if (r == 1)
        destino << u'P';
    else if (r == 0)
        destino << u'0';
    else
        destino.digito(11 - r);
}

QString digitoResto(const QString& v)
{
    return texto([&](TgbCampo& c) { digitoResto(c, v); });
}

QString anoCorrente2()
{
    return QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0');
}

void campoLivreBradesco(TgbCampo& c, const TgbTitulo& t, const QString& membro, const char16_t* campo)
{
    agencia(c, t).N(t.Carteira, 2, u"Carteira").N(t.NossoNumero, 11, u"Nosso número").N(membro, 7, campo) << u'0';
}

void digitoBradesco(TgbCampo& c, const TgbTitulo& t)
{
    TgbCampo base;
    base.N(t.Carteira, 2, u"Carteira").N(t.NossoNumero, 11, u"Nosso número");
    digitoResto(c, base.view());
}

void textosNossoNumero11(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                         QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    AAgenciaCodigoCedente = F(conta(t).CodigoAgencia, 4) + u'/' + cedenteW(t) + u'-'
        + t.Cedente.DigitoCodigoCedente;
    ANossoNumero = F(t.NossoNumero.left(11), 11) + u'-' + digitoTitulo(t);
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    usoBanco7(t, AUsoBanco);
}

namespace {

[[noreturn]] void remessaNaoOferecida(const char16_t* codigo, const QString& nome)
{
    throw Exception(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                        .arg(QString::fromUtf16(codigo), nome));
}

[[noreturn]] void retornoNaoOferecido(const char16_t* codigo, const QString& nome)
{
    throw Exception(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                        .arg(QString::fromUtf16(codigo), nome));
}

} // namespace

bool TgbBancoArquivosNaoOferecidos::GerarRemessa(TgbCobranca&, TgbLinhasRemessa&) const
{
    remessaNaoOferecida(fCodigo, GetNomeBanco());
}

bool TgbBancoArquivosNaoOferecidos::LerRetorno(TgbCobranca&, const QStringList&) const
{
    retornoNaoOferecido(fCodigo, GetNomeBanco());
}

bool TgbBancoDaFamilia::GerarRemessa(TgbCobranca&, TgbLinhasRemessa&) const
{
    if (fLinha.ArquivosNaoOferecidos)
        remessaNaoOferecida(fLinha.Codigo, GetNomeBanco());
    return false;
}

bool TgbBancoDaFamilia::LerRetorno(TgbCobranca&, const QStringList&) const
{
    if (fLinha.ArquivosNaoOferecidos)
        retornoNaoOferecido(fLinha.Codigo, GetNomeBanco());
    return false;
}

bool TgbBancoComArquivos::GerarRemessa(TgbCobranca& ACobranca, TgbLinhasRemessa& Remessa) const
{
    const QString codigo = QString::fromUtf16(fCodigo);
    const GeradorRemessa* gerar = GeradorRemessaDoBanco(codigo);
    if (!gerar)
        throw Exception(QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível").arg(codigo));
    return (*gerar)(ACobranca, Remessa);
}

bool TgbBancoComArquivos::LerRetorno(TgbCobranca& ACobranca, const QStringList& Retorno) const
{
    const QString codigo = QString::fromUtf16(fCodigo);
    const LeitorRetorno* ler = LeitorRetornoDoBanco(codigo);
    if (!ler)
        throw Exception(QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível").arg(codigo));
    return (*ler)(ACobranca, Retorno);
}

} // namespace bancos

void RegistrarClassesBancos()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        using namespace bancos;
        RegistrarDaycoval(u"707");
        Registrar237();
        Registrar001();
        Registrar004();
        Registrar275();
        Registrar356();
        Registrar033();
        Registrar341();
        Registrar453();
        Registrar422();
        Registrar399();
        Registrar479();
        Registrar409();
        Registrar347();
        Registrar653();
        Registrar745();
        Registrar748();
        Registrar756();
        Registrar104();
        RegistrarDaycoval(u"246");
        RegistrarDaycoval(u"212");
        RegistrarDaycoval(u"643");
        RegistrarDaycoval(u"224");
        Registrar021();
        RegistrarDaycoval(u"604");
        RegistrarContaBradesco(u"329");
        RegistrarContaBradesco(u"457");
        Registrar094();
        RegistrarContaBradesco(u"274");
        RegistrarDaycoval(u"594");
    });
}

} // namespace torka::boletos

#include "finance/boletos/banks/gbBancos.h"

#include "platform/values/Exceptions.h"

#include <QDate>
#include <mutex>

namespace torka::boletos {

namespace bancos {

namespace {

[[noreturn]] void recusa(const QString& valor, int tamanho, const char16_t* campo)
{
    throw Exception(QStringLiteral("O campo %1 do título (\"%2\") não cabe nas %3 posições "
                                   "que o banco reserva para ele no código de barras.")
                        .arg(QString::fromUtf16(campo), valor.trimmed())
                        .arg(tamanho));
}

} // namespace

QString N(const QString& valor, int tamanho, const char16_t* campo)
{
    const QString s = LimparCampo(valor);
    if (s.size() > tamanho) {
        for (QChar c : QStringView(s).left(s.size() - tamanho))
            if (c != u'0')
                recusa(valor, tamanho, campo);
    }
    return FormatarCampo(s, tamanho, false, u'0');
}

QString NE(const QString& valor, int tamanho, const char16_t* campo)
{
    const QString s = LimparCampo(valor);
    if (s.size() > tamanho)
        recusa(valor, tamanho, campo);
    return FormatarCampo(s, tamanho, true, u'0');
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

QString digitoResto(const QString& v)
{
    const int r = DigitoModulo11(v, 7, true).toInt();
    if (r == 1)
        return QStringLiteral("P");
    if (r == 0)
        return QStringLiteral("0");
    return QString::number(11 - r);
}

QString anoCorrente2()
{
    return QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0');
}

QString digitoDaycoval(const TgbTitulo& t)
{
    return DigitoModulo10(agencia(t) + N(t.Carteira, 3, u"Carteira") + N(t.NossoNumero, 10, u"Nosso número"));
}

QString campoLivreDaycoval(const TgbTitulo& t)
{
    return agencia(t) + N(t.Carteira, 3, u"Carteira") + N(t.Cedente.CodigoConvenio, 7, u"Convênio")
        + N(t.NossoNumero, 10, u"Nosso número") + digitoDaycoval(t);
}

QString campoLivreBradesco(const TgbTitulo& t, const QString& conta7)
{
    return agencia(t) + N(t.Carteira, 2, u"Carteira") + N(t.NossoNumero, 11, u"Nosso número")
        + conta7 + u'0';
}

void textosABC(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
               QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbContaBancaria& c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 5) + u'/' + F(t.Cedente.CodigoCedente, 8)
        + t.Cedente.DigitoCodigoCedente;
    ANossoNumero = F(c.CodigoAgencia, 4) + F(c.DigitoAgencia, 1) + u'/' + F(t.Carteira, 3) + u'/'
        + F(t.NossoNumero, 10) + u'-' + digitoTitulo(t);
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = aparado(c.UsoBanco);
}

void textosCarteira2(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                     QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbContaBancaria& c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' + cedenteW(t)
        + u'-' + t.Cedente.DigitoCodigoCedente;
    ANossoNumero = F(t.Carteira, 2) + u'/' + F(t.NossoNumero, 11) + u'-' + digitoTitulo(t);
    ACarteira = F(t.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = c.UsoBanco;
}

bool TgbBancoArquivosNaoOferecidos::GerarRemessa(TgbCobranca&, QStringList&) const
{
    throw Exception(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                        .arg(QString::fromUtf16(fCodigo), GetNomeBanco()));
}

bool TgbBancoArquivosNaoOferecidos::LerRetorno(TgbCobranca&, const QStringList&) const
{
    throw Exception(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                        .arg(QString::fromUtf16(fCodigo), GetNomeBanco()));
}

bool TgbBancoComArquivos::GerarRemessa(TgbCobranca& ACobranca, QStringList& Remessa) const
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
        Registrar707();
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
        Registrar246();
        Registrar212();
        Registrar643();
        Registrar224();
        Registrar021();
        Registrar604();
        Registrar329();
        Registrar457();
        Registrar094();
        Registrar274();
        Registrar594();
    });
}

} // namespace torka::boletos

// What the bank rule units share: the pieces of a free field or check digit taken
// from the title, the remainder rule, and the two kinds of banks without collection
// files.
#pragma once

#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/engine/gbRegistroClasses.h"
#include "finance/boletos/engine/gbRotinas.h"

namespace torka::boletos::bancos {

inline const TgbContaBancaria& conta(const TgbTitulo& t) { return t.Cedente.ContaBancaria; }

// A piece of a free field or of a check digit: the member through FormatarCampo,
// right-aligned and zero-filled. A member longer than the piece is refused instead of
// losing its leftmost characters (leading zeros may go: they carry nothing).
QString N(const QString& valor, int tamanho, const char16_t* campo);
// The same piece left-aligned with zeros on the right; nothing may be cut.
QString NE(const QString& valor, int tamanho, const char16_t* campo);

// The account's agency in four positions.
inline QString agencia(const TgbTitulo& t)
{
    return N(conta(t).CodigoAgencia, 4, u"Agência");
}

// Slip texts take their members as the layout prints them: cut or filled.
inline QString F(const QString& valor, int tamanho) { return FormatarCampo(valor, tamanho, false, u'0'); }
inline QString FEsqBranco(const QString& valor, int tamanho) { return FormatarCampo(valor, tamanho, true, u' '); }
inline QString FDirBranco(const QString& valor, int tamanho) { return FormatarCampo(valor, tamanho, false, u' '); }
inline QString aparado(const QString& valor) { return valor.trimmed(); }
// The assignor code in its own length when longer than 7, otherwise in 7.
QString cedenteW(const TgbTitulo& t);
// UsoBanco in seven positions when it holds something, otherwise the filler's text.
void usoBanco7(const TgbTitulo& t, QString& AUsoBanco);

// The remainder rule: r = DigitoModulo11(V, 7, resto); 1 gives "P", 0 gives "0",
// any other r gives 11 - r.
QString digitoResto(const QString& v);

// The check digit as the title's own dispatch returns it.
inline QString digitoTitulo(const TgbTitulo& t) { return t.CalcularDigitoNossoNumero(); }

// The last two digits of the current year.
QString anoCorrente2();

// Banks without collection files: both operations change nothing and return False.
class TgbBancoSemArquivos : public TgbRegraBanco {
public:
    bool LerRetorno(TgbCobranca&, const QStringList&) const override { return false; }
    bool GerarRemessa(TgbCobranca&, QStringList&) const override { return false; }
};

// Banks that follow Bradesco's free field on a seven-digit account, with the
// nosso-número digit over wallet and number (274 BMP, 457 UY3).
class TgbBancoContaBradesco : public TgbBancoSemArquivos {
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override;
    QString GetCampoLivreCodigoBarra(const TgbTitulo& t) const override;
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override;
};

// Banks whose collection files are not offered: both operations raise, naming the
// bank's code and name.
class TgbBancoArquivosNaoOferecidos : public TgbRegraBanco {
public:
    explicit TgbBancoArquivosNaoOferecidos(const char16_t* codigo) : fCodigo(codigo) {}
    bool LerRetorno(TgbCobranca&, const QStringList&) const override;
    bool GerarRemessa(TgbCobranca&, QStringList&) const override;

private:
    const char16_t* fCodigo;
};

// Banks whose collection files come from the collection-file module, which hands
// its routines over at load.
class TgbBancoComArquivos : public TgbRegraBanco {
public:
    explicit TgbBancoComArquivos(const char16_t* codigo) : fCodigo(codigo) {}
    bool LerRetorno(TgbCobranca& ACobranca, const QStringList& Retorno) const override;
    bool GerarRemessa(TgbCobranca& ACobranca, QStringList& Remessa) const override;

private:
    const char16_t* fCodigo;
};

// Shared by 707, 224, 246, 212, 643, 604 and 594: DigitoModulo10 of agency +
// Carteira (3) + NossoNumero (10); free field agency, Carteira (3), CodigoConvenio (7),
// NossoNumero (10), that digit.
QString digitoDaycoval(const TgbTitulo& t);
QString campoLivreDaycoval(const TgbTitulo& t);
// Shared by 237 without a correspondent and by 329, 457 and 274: agency, Carteira (2),
// NossoNumero (11), the seven-position account piece, "0".
QString campoLivreBradesco(const TgbTitulo& t, const QString& conta7);

// The slip texts shared by two banks each: 246 and 212 (ABC, Original), 457 and 274
// (UY3, BMP).
void textosABC(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
               QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco);
void textosCarteira2(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                     QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco);

template <class T>
void registrar(const char16_t* nome, QStringList operacoes = OperacoesPadrao())
{
    RegisterClass(QString::fromUtf16(nome), std::move(operacoes),
                  [] { return std::unique_ptr<TgbRegraBanco>(new T); });
}

// Registration of each rule unit, in the library's order.
void Registrar707();
void Registrar237();
void Registrar001();
void Registrar004();
void Registrar275();
void Registrar356();
void Registrar033();
void Registrar341();
void Registrar453();
void Registrar422();
void Registrar399();
void Registrar479();
void Registrar409();
void Registrar347();
void Registrar653();
void Registrar745();
void Registrar748();
void Registrar756();
void Registrar104();
void Registrar246();
void Registrar212();
void Registrar643();
void Registrar224();
void Registrar021();
void Registrar604();
void Registrar329();
void Registrar457();
void Registrar094();
void Registrar274();
void Registrar594();

} // namespace torka::boletos::bancos

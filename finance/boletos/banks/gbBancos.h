// What the bank rule units share: the pieces of a free field or check digit taken
// from the title, the remainder rule, and the two kinds of banks without collection
// files.
#pragma once

#include "finance/boletos/engine/gbCampo.h"
#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/engine/gbRegistroClasses.h"
#include "finance/boletos/engine/gbRotinas.h"

namespace torka::boletos::bancos {

inline const TgbContaBancaria& conta(const TgbTitulo& t) { return t.Cedente.ContaBancaria; }

// A piece of a free field or of a check digit: the member's digits right-aligned and
// zero-filled (TgbCampo::N): a character but 0-9 is refused, and so is a member longer
// than the piece instead of losing its leftmost digits (leading zeros may go).
QString N(const QString& valor, int tamanho, const char16_t* campo);
// The same piece left-aligned with zeros on the right; nothing may be cut.
QString NE(const QString& valor, int tamanho, const char16_t* campo);

// The account's agency in four positions.
inline QString agencia(const TgbTitulo& t)
{
    return N(conta(t).CodigoAgencia, 4, u"Agência");
}
inline TgbCampo& agencia(TgbCampo& c, const TgbTitulo& t)
{
    return c.N(conta(t).CodigoAgencia, 4, u"Agência");
}

// The text of what Escreve writes into a field: the text form of a rule that builds
// its digit in a buffer.
template <class Escreve>
QString texto(Escreve&& escreve)
{
    TgbCampo c;
    escreve(c);
    return c.toString();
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
void digitoResto(TgbCampo& destino, QStringView v);

// The check digit as the title's own dispatch returns it.
inline QString digitoTitulo(const TgbTitulo& t) { return t.CalcularDigitoNossoNumero(); }

// The last two digits of the current year.
QString anoCorrente2();

// Banks without collection files: both operations change nothing and return False.
class TgbBancoSemArquivos : public TgbRegraBanco {
public:
    bool LerRetorno(TgbCobranca&, const QStringList&) const override { return false; }
    bool GerarRemessa(TgbCobranca&, TgbLinhasRemessa&) const override { return false; }
};

// Banks whose collection files are not offered: both operations raise, naming the
// bank's code and name.
class TgbBancoArquivosNaoOferecidos : public TgbRegraBanco {
public:
    explicit TgbBancoArquivosNaoOferecidos(const char16_t* codigo) : fCodigo(codigo) {}
    bool LerRetorno(TgbCobranca&, const QStringList&) const override;
    bool GerarRemessa(TgbCobranca&, TgbLinhasRemessa&) const override;

private:
    const char16_t* fCodigo;
};

// Banks whose collection files come from the collection-file module, which hands
// its routines over at load.
class TgbBancoComArquivos : public TgbRegraBanco {
public:
    explicit TgbBancoComArquivos(const char16_t* codigo) : fCodigo(codigo) {}
    bool LerRetorno(TgbCobranca& ACobranca, const QStringList& Retorno) const override;
    bool GerarRemessa(TgbCobranca& ACobranca, TgbLinhasRemessa& Remessa) const override;

private:
    const char16_t* fCodigo;
};

// Shared by 237 without a correspondent and by 329, 457 and 274: agency, Carteira (2),
// NossoNumero (11), the seven-position account piece (Membro as Campo), "0".
void campoLivreBradesco(TgbCampo& c, const TgbTitulo& t, const QString& membro, const char16_t* campo);
// The nosso-número digit of those banks: the remainder rule over Carteira (2) +
// NossoNumero (11).
void digitoBradesco(TgbCampo& c, const TgbTitulo& t);

// The slip texts of 594 and 329: agency/assignor code-digit, NossoNumero (11)-digit,
// Carteira (3), "DM", UsoBanco in seven positions.
void textosNossoNumero11(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                         QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco);

// ---- Rule families: banks that share one check-digit rule and free field ----

using TextosBoleto = void (*)(const TgbTitulo& t, QString& AAgenciaCodigoCedente,
                              QString& ANossoNumero, QString& ACarteira,
                              QString& AEspecieDocumento, QString& AUsoBanco);

// What a family leaves to each of its banks.
struct TgbLinhaBanco {
    const char16_t* Codigo;
    const char16_t* Nome;
    TextosBoleto Textos;
    // True: the collection-file operations raise (not offered); false: they change
    // nothing and return False.
    bool ArquivosNaoOferecidos;
};

// A rule family's class, made for one row: name, slip texts and file operations
// come from the row, the digit and the free field from the family.
class TgbBancoDaFamilia : public TgbRegraBanco {
public:
    explicit TgbBancoDaFamilia(const TgbLinhaBanco& linha) : fLinha(linha) {}
    QString GetNomeBanco() const override { return QString::fromUtf16(fLinha.Nome); }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        fLinha.Textos(t, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
    }
    bool LerRetorno(TgbCobranca& ACobranca, const QStringList& Retorno) const override;
    bool GerarRemessa(TgbCobranca& ACobranca, TgbLinhasRemessa& Remessa) const override;

private:
    const TgbLinhaBanco& fLinha;
};

// Registers the class "TgbBanco" + the row's code, made of family F for that row.
template <class F>
void registrarLinha(const TgbLinhaBanco& linha)
{
    RegisterClass(QStringLiteral("TgbBanco") + QString::fromUtf16(linha.Codigo), OperacoesPadrao(),
                  [&linha] { return std::unique_ptr<TgbRegraBanco>(new F(linha)); });
}

// The Daycoval family (707, 224, 246, 212, 643, 604, 594) and the family of banks on
// Bradesco's free field with a seven-digit account (329, 457, 274): each registers
// the row of the code given.
void RegistrarDaycoval(const char16_t* codigo);
void RegistrarContaBradesco(const char16_t* codigo);

template <class T>
void registrar(const char16_t* nome, QStringList operacoes = OperacoesPadrao())
{
    RegisterClass(QString::fromUtf16(nome), std::move(operacoes),
                  [] { return std::unique_ptr<TgbRegraBanco>(new T); });
}

// Registration of each bank with a rule unit of its own.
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
void Registrar021();
void Registrar094();

} // namespace torka::boletos::bancos

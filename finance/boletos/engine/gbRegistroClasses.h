// The class registry of the bank rules: each rule class registers under its name
// ("TgbBanco" + three-digit code), with its table of published operations, when the
// registry is first asked for or the library starts; the engine finds a class by name
// and an operation by its name. Nothing registers during static initialisation.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace torka {
class DateTime;
}

namespace torka::boletos {

class TgbTitulo;
class TgbCobranca;
class TgbLinhasRemessa;
class TgbCampo;

// Operation names a rule class publishes, in the interface's order.
namespace operacao {
inline constexpr auto GetNomeBanco = u"GetNomeBanco";
inline constexpr auto DataJuliano = u"DataJuliano";
inline constexpr auto GetCampoLivreCodigoBarra = u"GetCampoLivreCodigoBarra";
inline constexpr auto CalcularDigitoNossoNumero = u"CalcularDigitoNossoNumero";
inline constexpr auto FormatarBoleto = u"FormatarBoleto";
inline constexpr auto LerRetorno = u"LerRetorno";
inline constexpr auto GerarRemessa = u"GerarRemessa";
}

// The bank rule interface. Rule classes hold no fields and keep nothing between
// calls: every operation works only on its arguments.
class TgbRegraBanco {
public:
    virtual ~TgbRegraBanco() = default;

    virtual QString GetNomeBanco() const = 0;
    // The 25-character free field of the bar code, written after what ACampo holds
    // (the bar code's road: no temporary strings).
    virtual void MontarCampoLivre(const TgbTitulo& ATitulo, TgbCampo& ACampo) const = 0;
    // The same free field as text.
    virtual QString GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const;
    virtual QString CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) const = 0;
    // Rewrites the five slip texts in the bank's form.
    virtual void FormatarBoleto(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                QString& ANossoNumero, QString& ACarteira,
                                QString& AEspecieDocumento, QString& AUsoBanco) const = 0;
    virtual bool LerRetorno(TgbCobranca& ACobranca, const QStringList& Retorno) const = 0;
    virtual bool GerarRemessa(TgbCobranca& ACobranca, TgbLinhasRemessa& Remessa) const = 0;
};

// One registered class: its name, a factory, and its published operations.
struct TgbClasseRegra {
    QString Nome;
    QStringList Operacoes;
    std::function<std::unique_ptr<TgbRegraBanco>()> Criar;
    // Rule classes are stateless, so one shared instance serves every call
    // the same as a fresh one would.
    std::unique_ptr<TgbRegraBanco> Instancia;
    // Whether Operacoes holds the free field's and the digit's operations, read for
    // every bar code.
    bool PublicaCampoLivre = false;
    bool PublicaDigito = false;

    bool Publica(QStringView operacao) const { return Operacoes.contains(operacao); }
};

// The six operations every rule class publishes, in order.
QStringList OperacoesPadrao();

// Registers a class under its name once; a second registration of the same name is
// ignored. Nothing unregisters.
void RegisterClass(const QString& nome, QStringList operacoes,
                   std::function<std::unique_ptr<TgbRegraBanco>()> criar);
// The class of that name, or nullptr.
const TgbClasseRegra* GetClass(const QString& nome);
// The class "TgbBanco" + code for a three-character code, or nullptr.
const TgbClasseRegra* ClasseDoBanco(const QString& codigo);
const TgbClasseRegra* ClasseDoBanco(QStringView codigo);
// The registered names in order of registration.
QStringList ClassesRegistradas();

// Registers the thirty rule classes in the library's order, once: the library's
// start-up calls it, and every look-up above calls it first, so a caller that runs
// before the start-up (a test, another module's start-up) finds them too.
void RegistrarClassesBancos();

// The collection files of banks 341, 653 and 104 are built by their own module, which
// hands its routines to the rule class at load. Until then the operations raise.
using GeradorRemessa = std::function<bool(TgbCobranca&, TgbLinhasRemessa&)>;
using LeitorRetorno = std::function<bool(TgbCobranca&, const QStringList&)>;
void RegistrarArquivosCobranca(const QString& codigoBanco, GeradorRemessa gerar,
                               LeitorRetorno ler);
const GeradorRemessa* GeradorRemessaDoBanco(const QString& codigoBanco);
const LeitorRetorno* LeitorRetornoDoBanco(const QString& codigoBanco);

} // namespace torka::boletos

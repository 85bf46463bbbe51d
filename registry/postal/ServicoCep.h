// The postal-code lookup without a screen: the token and caller identification the service
// asks for, one CEP looked up (Consulta), an address searched (PesquisaEndereco), and every
// answer found written into the local tables TORKA_FIN.CIDADE and TORKA_FIN.CEP.
//
// An answer is checked before anything is written: an eight-digit CEP, a two-letter state, a
// municipality name and an IBGE code of seven digits. A city is matched by state and by name
// without regard to case and accents, so a lookup never adds a second row for a city the
// table already has. The city and the CEP are written as one unit (a savepoint of the
// caller's transaction, else a transaction of their own): a failure leaves neither behind.
//
// Settings (section ServicosSoap of the installation's file): PrefixoTokenCep, SufixoTokenCep
// and ClienteTokenCep, the fixed parts of the token shared with the service; EnviaInfoSessaoCep=1
// to send the session's host, database and user names with each call (none by default).
#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace torka::integrations::soap {
class ComponenteSoap;
}

namespace torka::registry::postal {

// The result of a lookup.
struct TDadosCEP {
    double IDCidade = 0;      // ID_CIDADE in TORKA_FIN.CIDADE (0 until the tables are synchronised)
    QString CodigoMunicipio;  // IBGE municipality code, as the service gives it
    QString CEP;              // "12345-678"
    QString Endereco;
    QString UF;
    QString Municipio;
    QString Bairro;
};

// The codes of Consulta and Pesquisa.
enum ResultadoCep : int {
    CepEncontrado = 0,
    CepNaoEncontrado = -1,      // not found, or a text that is no "99999-999"
    CepPesquisaCancelada = -2,  // the search screen closed without OK
    CepTabelasNaoGravadas = 7,  // the answer could not be written into the local tables
    CepRespostaInvalida = 8,    // the service answered something that is no postal code
    CepFalhaComunicacao = 9,    // no answer: unreachable, a fault, a reply that cannot be read
};

// MD5 of the prefix, Texto and the suffix (Latin-1 bytes), 32 upper-case hexadecimal digits.
QString GeraHashAutenticacao(const QString& Texto);
// The database's name in capitals followed by the company's CNPJ digits (each at most 100
// characters); empty when the session's company has no row.
QString RetornaIdentificacaoBase();
// "SR:<server> CL:<client> DB:<database> U:<os user> UC:<database user>".
QString RetornaInfoSessao();
// The token of every call: GeraHashAutenticacao of RetornaIdentificacaoBase and the client code.
QString TokenCep();
// The caller information of every call: RetornaInfoSessao where the installation asks for it,
// else empty.
QString InfoChamadaCep();

// The service's eight digits as "12345-678".
QString FormataCepServico(const QString& cep);
// Why an answer cannot be taken (empty when it can).
QString ConfereDadosCep(const TDadosCEP& d);
// The accent- and case-free form under which two city names are the same city.
QString ChaveCidade(const QString& nome);

class ServicoCep {
public:
    // Calls go through the component given (its transport and HTTP settings), else a new one.
    explicit ServicoCep(std::shared_ptr<integrations::soap::ComponenteSoap> componente = {});
    ~ServicoCep();

    // The outcome of the last Consulta.
    TDadosCEP Dados;

    void Inicializa();
    // Looks pCEP ("99999-999") up and synchronises the local tables; one of ResultadoCep.
    // Never raises.
    int Consulta(const QString& pCEP);
    // The addresses the service finds for the filters (any may be empty), at most limite, in
    // the order received. Errors are raised to the caller.
    std::vector<TDadosCEP> PesquisaEndereco(const QString& endereco, const QString& bairro, const QString& municipio,
                                            const QString& uf, int limite) const;
    // Writes Dados into the local tables (raises on a database error, with nothing written).
    void SincronizaTabelas();

private:
    std::shared_ptr<integrations::soap::ComponenteSoap> componente_;
};

} // namespace torka::registry::postal

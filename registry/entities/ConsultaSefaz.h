// The taxpayer query of an entity: the taxpayer registry (SEFAZ) behind the small interface
// TF_SEFAZ, which the e-document frame's service road implements; without it installed every
// query answers "no data". ConsultarDadosSefaz applies an answer to the entity's row by mode:
// Cadastro fills a new company from it, ConsultaParcial offers the answer's fields for the
// user to take, Consulta records the query on the client (and blocks a client the registry has
// as inactive), Pesquisa does nothing.
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace torka::db {
class Dataset;
}

namespace torka::registry {

enum class TTipoConsulta { Cadastro, Consulta, Pesquisa, ConsultaParcial };

// The registry's answer, as the query form keeps it.
struct TXMLCadastro {
    QString CNPJ;  // the number last answered for (cleared to force a new query)
    QString Nome, Fantasia, IE, Endereco, Numero, Bairro, Cidade, CEP, UF, CNAE, RegimeApuracao, SituacaoCadastro, XML;
};

// The taxpayer-query service. Answers: 0 or 1 data available, 3 data with an invalid postal
// code, 2 and any other value no data; the data lands in XMLCadastro.
class TF_SEFAZ {
public:
    virtual ~TF_SEFAZ() = default;
    // The user chooses the state in the service's own dialog, then the query runs.
    virtual int ConsultaNovoCNPJ(const QString& CNPJ, double CodigoEmpresa) = 0;
    virtual int ConsultaCNPJ(const QString& CNPJ, const QString& UF, double CodigoEmpresa) = 0;
    TXMLCadastro XMLCadastro;
};

// Makes the service an entity editor uses; by default one that answers 2 (no data).
using FabricaSefaz = std::function<std::unique_ptr<TF_SEFAZ>()>;
std::unique_ptr<TF_SEFAZ> CriaSefaz();
// Installs the service road (nullptr: back to the one without data); returns the previous.
FabricaSefaz DefineFabricaSefaz(FabricaSefaz fabrica);

// What the screen does after a query.
struct ResultadoSefaz {
    int resposta = 2;
    bool comDados = false;     // the answer had data (Cadastro: lock the document and legal form)
    bool cepInvalido = false;  // Cadastro with answer 3: the warning and the CEP edit focused
};

// The question of ConsultaParcial ("Atualizar Dados?" and the summary): true takes the fields.
using PerguntaSefaz = std::function<bool(const QString& texto)>;

// Runs the query of the mode for the entity row (put into editing when a field is set).
ResultadoSefaz ConsultarDadosSefaz(TF_SEFAZ& sefaz, db::Dataset& entidade, const QString& CNPJ, const QString& UF,
                                   double codigoEmpresa, double codigoCliente, TTipoConsulta tipo,
                                   const PerguntaSefaz& pergunta = {});

} // namespace torka::registry

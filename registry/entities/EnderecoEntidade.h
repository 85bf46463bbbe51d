// The entity's address without screen: what leaving the postal code does, what a CEP chosen in a
// search fills, the country's description, and whether the CEP lets the entity be written.
// Domestic postal codes come from the installation's own tables (TORKA_FIN.CEP with its city
// in TORKA_FIN.CIDADE) or, with UTILIZA_WEBSERVICE_CEP on, from the postal-code service; a
// foreign entity types its city and state and never looks a postal code up.
//
// The CEP's city is read by the city's key (CEP.CODIGO_CIDADE = CIDADE.ID_CIDADE) wherever it
// is filled and wherever it is checked, so a CEP that fills a city is never refused as unknown.
#pragma once

#include "registry/entities/EntidadeRegras.h"

#include <QString>

#include <functional>
#include <vector>

namespace torka::db {
class Dataset;
}

namespace torka::registry {

namespace postal {
class ServicoCep;
struct TDadosCEP;
}

// What the editor does after an address step: the messages in their order, the column whose
// edit takes the focus (empty: none), and whether the step was refused (the CEP edit is not
// left).
struct ResultadoEndereco {
    std::vector<Recusa> mensagens;
    QString foco;
    bool recusado = false;
};

// The city and state the entity list shows for the entity (its current row), which an altered
// entity takes back when its new CEP has no city.
struct CidadeDaLista {
    QString cidade;
    QString uf;
};

// The question before the service's address replaces a typed one; true replaces it.
using PerguntaEndereco = std::function<bool(const QString& texto)>;

// Leaving the CEP edit of the entity row (only while it is edited or inserted, and never for a
// foreign entity). situacaoNova is the editor's situacao "N".
ResultadoEndereco SaiDoCep(db::Dataset& entidade, const ConfiguracaoEntidade& cfg, bool situacaoNova,
                           postal::ServicoCep& servico, const CidadeDaLista& lista, const PerguntaEndereco& pergunta);

// The answer of the service's search (TF_CEP.Pesquisa): -2 does nothing; 0 fills CEP, street,
// district, city and state from dados without asking; other codes are refused with their message.
ResultadoEndereco PreencheDaPesquisaServico(db::Dataset& entidade, int resposta, const postal::TDadosCEP& dados);

// The own tables' search: CEP, street, city and state (first column returned, third searched).
QString SqlPesquisaCep();
// The country search: code and name (first column returned, second searched).
QString SqlPesquisaPais();

// Leaving the country edit: DESCRICAO_PAIS from TORKA_FIS.PAIS for the typed CODIGO_PAIS
// (empty when there is none). Only while the row is edited or inserted.
void SaiDoPais(db::Dataset& entidade);

// Whether the row is being typed (edit or insert).
// A domestic CEP typed as its eight digits, with or without its hyphen, kept as the postal-code
// table keeps it ("01310-100"); other texts are left as typed.
void PadronizaCep(db::Dataset& entidade);
bool EmDigitacao(const db::Dataset& d);

// Whether the row's CEP lets it be written: a foreign entity always; with the service, when the
// service knows the CEP; with the own tables, when the CEP has its city there.
bool CepValidoParaGravar(const db::Dataset& entidade, const ConfiguracaoEntidade& cfg, postal::ServicoCep& servico);

} // namespace torka::registry

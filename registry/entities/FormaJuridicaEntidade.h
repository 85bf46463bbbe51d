// The entity's legal form ("J" legal person, "F" natural person, "E" abroad) without screen:
// how the editor lays the document out for it (labels, masks, which of the document search,
// city, state, country and CEP can be used, which panels show) and what choosing it writes
// into the row. The layout also depends on the installation's country: a company outside
// Brazil labels and masks the document as its settings say. The row's country key (ID_PAIS)
// is derived when the row is posted.
#pragma once

#include "registry/entities/EntidadeRegras.h"

#include <QString>

namespace torka::db {
class Dataset;
}

namespace torka::registry {

// The CEP's edit mask of a domestic entity.
inline const QString kMascaraCep = QStringLiteral("00000\\-000;1;_");

struct LayoutFormaJuridica {
    QString rotuloDocumento;
    QString rotuloInscricao = QStringLiteral("Inscrição Estadual");
    QString rotuloMunicipal;
    QString rotuloNome;
    QString mascaraDocumento;  // empty: none
    QString mascaraCep;        // empty: none
    bool pesquisaDocumento = true;
    bool cidadeUfEditaveis = false;
    bool paisEditavel = false;
    bool cepHabilitado = true;
    bool painelEmpresa = false;  // Simples Nacional and the taxpayer query
    bool painelPessoa = false;   // the birth date
    bool linhaRg = false;
    bool complemento = false;
};

// The layout of the legal form. inserindo: the row is new; paisVazio: it has no country code
// (an existing domestic entity without one may choose it).
LayoutFormaJuridica LayoutDe(const QString& forma, const ConfiguracaoEntidade& cfg, bool inserindo, bool paisVazio);

// What choosing the legal form writes into the row while it is typed: a new row loses its
// document and registration; the legal form; "ISENTO" for a null registration of a person or
// of any entity of a company abroad; the country of a new row; a foreign entity's document
// (its code), registration ("ISENTO") and CEP ("00000-000").
void AplicaFormaJuridica(db::Dataset& entidade, const QString& forma, const ConfiguracaoEntidade& cfg);

// ID_PAIS as the row is posted: a domestic entity Brazil's (or Paraguay's, 5860, in a company
// there; none elsewhere), a foreign entity the country of its typed code (none when unknown).
// A company's CNPJ (14 characters, letters allowed) and a person's CPF (11 digits) stored under
// their one standard mask, whatever separators were typed; other documents as typed.
void PadronizaDocumento(db::Dataset& entidade);
void DerivaPais(db::Dataset& entidade, const ConfiguracaoEntidade& cfg);

} // namespace torka::registry

// The rows that belong to a company's document without a CODIGO_EMPRESA of their
// own (a purchase invoice's items, due dates and attachments, an invoice's items,
// installments and events, a title's payments, an order's items, a load's orders,
// a CT-e's or MDF-e's parts): a session of another user than the owner writes them
// only as it may write their document. Each such table is declared once
// (CompanyChildren.cpp) with the column that names its parent row; its three
// triggers of the stand-in (ora_empresa_fi__TABLE, _fu__, _fd__) look the parent's
// company up and apply the company guard's rule (CompanyRows.h) to it, for the
// row before and after an update. A child whose parent row is missing (or named by
// a null) is nobody's, as a row without a company is.
//
// The declaration is checked against the schema when the schemas are created: a
// table of the file without CODIGO_EMPRESA that has a column named as a document's
// key (SEQUENCIAL_NOTA_ENTRADA, ID_NOTA_FISCAL, ...) must be declared, as a child
// or as a table that merely refers to such a document; otherwise the creation
// stops naming it, so a new child table is never left unguarded by oversight.
#pragma once

#include <string>
#include <vector>

namespace torka::db::oracle {

class OracleSession;

struct CompanyChild {
    const char* table;   // physical: torka_mat__item_nota_entrada
    const char* column;  // the column that names the parent row
    const char* parent;  // physical: a document with CODIGO_EMPRESA, or another child
    const char* key;     // the parent's key
};

// Every declared child, in the order their guards are made.
const std::vector<CompanyChild>& companyChildren();

// The tables of the file that name a document's key but are not declared (the
// check above); empty when the declaration covers the schema.
std::vector<std::string> undeclaredCompanyChildren(OracleSession& session);

// Checks the declaration (DatabaseError naming the tables it misses, or a declared
// column the schema lacks) and creates the triggers that are missing (the owner's
// session, after the schemas).
void guardCompanyChildren(OracleSession& session);

} // namespace torka::db::oracle

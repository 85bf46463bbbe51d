// The fields of the bank tabs' sub-pages that are not arranged code by code: Bradesco's
// own layout (account, DOC/TED, cheque or payment order and DDA tracking pages), HSBC's
// account and boleto pages, and the vehicle-tax pages of Santander, Itaú, Banco Real and
// Bradesco CNAB 240, and the contributor (kind, identification, name) of every tax and
// vehicle-tax page. Each field is a line of a table, bound to the modality row.
#pragma once

#include <QString>

namespace torka::db {
class DataSource;
}
namespace torka::ui {
class TabSheet;
}

namespace torka::modalidades {

// Adds the fields to the tab's pages (HSBC's page control is made here); controls that
// already exist are kept. fonte is the modality row's, fonteTitulo the title's (its own
// FINALIDADE_DOC on Bradesco's DOC page; left unbound when there is none).
void MontaCamposPaginas(ui::TabSheet* tab, int banco, const QString& leiaute, db::DataSource* fonte,
                        db::DataSource* fonteTitulo = nullptr);

} // namespace torka::modalidades

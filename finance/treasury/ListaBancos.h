// The bank list's rows (F_Banco's Q_Banco and DS_Banco, TF_Banco), which the dialogs under the
// bank editor read and edit. The list's source answers them (U_Banco.cpp).
#pragma once

namespace torka::db {
class DataSource;
class Query;
}

namespace torka::treasury {

db::Query& BancosDaLista();
db::DataSource& FonteBancosDaLista();

} // namespace torka::treasury

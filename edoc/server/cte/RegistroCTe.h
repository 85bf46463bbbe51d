// A CT-e's TX2 record as it is built: its lines, its key and the state the send reports. The
// main block (TX2CTe.h) and the groups after it (GruposTX2CTe.h) both write into it.
#pragma once

#include <QString>
#include <QStringList>

namespace torka::edoc {

struct TCTe {
    double id_cte = 0;
    QStringList CTe;
    QString chave_acesso, descricaoFormaEmissao, situacao, descricao_situacao;
};

} // namespace torka::edoc

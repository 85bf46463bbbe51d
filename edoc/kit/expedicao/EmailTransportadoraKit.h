// The carrier's mail of a load from the kit manager: the server-mode manager's notices (one per
// load, carrier address and ten notes, "CONTINUE..." when the load goes on), each with the XML
// and the DANFE of every listed note that is in the selection, queued with its files as one unit.
#pragma once

#include "core/notifications/Notificacoes.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc::expedicao {

// Writes the DANFE PDF of a note's XML into a file (the screen's spdNFe.ExportarDanfe with the
// DANFE template).
using ExportaDanfe = std::function<void(const QString& xml, const QString& arquivoPdf)>;

// For the keys of a notice: the XML (arquivo_nfe) and the DANFE of each key found in the
// selection (chave_acesso), written in the private temporary folder under the key's digits
// (".xml", ".pdf", 0600). A key not in the selection gets no file.
QList<notificacao::TAnexo> anexosNotasSelecao(db::Dataset& selecao, const QStringList& chaves, const ExportaDanfe& exportaDanfe);

// EnviarEmailTransportadora of the kit manager (selection: id_nota_fiscal, situacao,
// codigo_empresa, chave_acesso, arquivo_nfe).
void EnviarEmailTransportadora(db::Dataset& selecao, const ExportaDanfe& exportaDanfe,
                               const std::function<void(const QString& texto, const QColor& cor)>& exibirLog);

} // namespace torka::edoc::expedicao

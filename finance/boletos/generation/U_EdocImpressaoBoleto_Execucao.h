// The state of one boleto run that its steps share, in the files of TF_eDocImpressaoBoleto.
#pragma once

#include "finance/boletos/generation/CamposBoleto.h"
#include "finance/boletos/generation/LinhaTitulo.h"
#include "finance/boletos/homologation/HomologacaoBoleto.h"
#include "platform/values/DateTime.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <unordered_map>

namespace torka::boletos::geracao {

struct ExecucaoBoleto {
    QString Origem, Operacao, Justificativa;
    int OpcaoValor = 0;
    DateTime DataBase;
    ContextoCampos Contexto;
    // The range warning of the title being generated, shown once it is stored; the
    // accounts and states already shown in this run.
    struct AvisoFaixa {
        double Conta = 0;
        int Estado = 0;  // 1 running out, 2 used up, 3 the check failed
        QString Texto;
    };
    std::optional<AvisoFaixa> FaixaPendente;
    QList<QPair<double, int>> FaixasMostradas;
    // The accounts whose slips were told to lack their beneficiary code.
    QList<double> ContasSemBeneficiario;
    // What the homologation checks of the run's titles read once and prepare once.
    homologacao::MemoriaVerificacao Homologacao;
    // The rows read once per run (linhaDaExecucao), by statement and parameters.
    std::unordered_map<QString, std::optional<LinhaTitulo>> LidasNaExecucao;
};

} // namespace torka::boletos::geracao

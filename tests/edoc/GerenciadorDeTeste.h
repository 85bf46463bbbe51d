// A manager of the e-document frame for tests: it says which back-end made it, counts the
// living ones, and records how its caller opened it.
#pragma once

#include "edoc/frame/U_ControleTipoDocumento.h"

#include <QStringList>

namespace torka::edoc::testing {

class GerenciadorDeTeste : public IImplementsEdoc {
public:
    explicit GerenciadorDeTeste(QString nome, QStringList* chamadas = nullptr, int* vivos = nullptr)
        : nome(std::move(nome)), chamadas_(chamadas), vivos_(vivos)
    {
        if (vivos_)
            ++*vivos_;
    }
    ~GerenciadorDeTeste() override
    {
        if (vivos_)
            --*vivos_;
    }
    void parametroControleDataFaturamento(int, const QString&, int) override {}
    void gerenciarRomaneio() override {}
    void gerenciarCTe() override {}
    void gerenciarMDFe() override {}
    void gerenciarViagem() override {}
    void gerenciarNFSe(int) override {}
    void gerenciarOrdemCompra(int) override {}
    TNFe gerenciarNFe(int id) override
    {
        anota(QStringLiteral("gerenciarNFe %1").arg(id));
        return {};
    }
    void fncSetIdentificador(const QString& id) override { anota(id); }
    void fncSetEmitenteCTe(double) override {}
    db::Query* selecionarNFe() override { return nullptr; }
    db::Query* selecionarCTe() override { return nullptr; }

    QString nome;

private:
    void anota(const QString& chamada)
    {
        if (chamadas_)
            *chamadas_ << chamada;
    }
    QStringList* chamadas_;
    int* vivos_;
};

} // namespace torka::edoc::testing

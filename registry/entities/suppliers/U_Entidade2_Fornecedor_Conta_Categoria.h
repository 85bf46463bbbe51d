// TF_Entidade2_Fornecedor_Conta_Categoria ("Conta Categoria"): the ledger account a supplier's
// purchase invoices of one entry category post to (TORKA_MAT.CONTA_CATEGORIA), optionally with a
// posting history and for one company only. The account is typed by number or searched among
// the active last-level supplier accounts of the row's company (or its head company); the
// checks before the post refuse with their message. Saved on its own
// (EditorProprioFornecedor.h), then the supplier editor's list is read again.
#pragma once

#include "registry/entities/suppliers/EditorProprioFornecedor.h"

class QLabel;

namespace torka::registry {

class TF_Entidade2_Fornecedor_Conta_Categoria : public EditorProprioFornecedor {
    Q_OBJECT
public:
    TF_Entidade2_Fornecedor_Conta_Categoria(QWidget* owner, CadastroEntidade& entidade);
    ~TF_Entidade2_Fornecedor_Conta_Categoria() override;

    // Opens the supplier's row of the key (0 with Insere: a new row).
    void PreparaDetalhe(int CFornec, int CSequencial, bool Insere);
    void sbPesquisaCategoriaEntradaClick(QObject* sender);
    void sbPesquisaContaContabilClick(QObject* sender);
    void b_historicoClick(QObject* sender);
    void b_pesquisaEmpresaClick(QObject* sender);
    // The exits: the category's and the account's names (an account unknown to the row's
    // company refused), the history's, the company's.
    void dbeCategEntradaExit();
    void dbeCtaContabilExit();
    void DBEdit3Exit();
    void DBEdit4Exit();

    QLabel* lbCtaEntrada;
    QLabel* lbCtaContabil;

protected:
    QString mensagemErro(const db::DatabaseError& e) const override;
    void depoisDeGravar() override;

private:
    // The row's company, or the session's while it has none.
    int empresa() const;
    // The checks before the post, in their order.
    void antesGravar();
    void recusa(const QString& texto, const char* edicao);
    int fornecedor_ = 0;
    bool mudandoCategoria_ = false;
};

inline TF_Entidade2_Fornecedor_Conta_Categoria* F_Entidade2_Fornecedor_Conta_Categoria = nullptr;

} // namespace torka::registry

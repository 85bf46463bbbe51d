#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include "ui_U_Recebimento_Titulo_Conversao_Detalhe.h"

#include "core/U_TORKA.h"
#include "finance/receivables/receipts/screens/PesquisasRecebimento.h"
#include "platform/ui/UiBinder.h"

namespace torka::receivables::receipts {

namespace {

QString texto(const Variant& v) { return v.isNull() ? QString() : v.AsString(); }
Variant numero(const QString& t) { return t.trimmed().isEmpty() ? Variant() : Variant(t.trimmed().toDouble()); }

} // namespace

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(const NovoTitulo& titulo,
                                                                                 QWidget* owner)
    : forms::TFilter(owner), tela_(new Ui_TF_Recebimento_Titulo_Conversao_Detalhe), titulo_(titulo)
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
    ui::UiBinder(*this).Apply();
    DBEdit12 = tela_->DBEdit12;
    DBEdit3 = tela_->DBEdit3;
    AdrockDBDateTimeEdit2 = tela_->AdrockDBDateTimeEdit2;
    DBEdit4 = tela_->DBEdit4;
    DBEdit4->SetDisplayFormat(QStringLiteral(",0.00"));
    for (ui::Edit* e : {tela_->DBEdit16, DBEdit3, tela_->DBEdit8, tela_->DBEdit27})
        e->SetNumbersOnly(true);
    const Variant plano = RetornaConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO"));
    tela_->lblDBEdit3->setText(!plano.isNull() && plano.AsInteger() != 0 ? QStringLiteral("Conta Contábil")
                                                                          : QStringLiteral("Empenho"));
    DBEdit12->setText(titulo.especie);
    tela_->DBEdit16->setText(texto(titulo.representante));
    DBEdit3->setText(texto(titulo.empenho));
    tela_->DBEdit8->setText(texto(titulo.especieCobranca));
    tela_->DBEdit27->setText(texto(titulo.banco));
    if (titulo.vencimento)
        AdrockDBDateTimeEdit2->SetDate(Variant(DateTime::fromQDate(*titulo.vencimento)));
    DBEdit4->SetValue(Variant(titulo.valor.toDouble()));
    tela_->DBEdit20->setText(titulo.observacao);
    const auto descricaoEmpenho = [this] {
        const Variant d = DBEdit3->text().isEmpty()
                              ? Variant()
                              : RetornaCampo(QStringLiteral("TORKA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                                             QStringLiteral("CODIGO_EMPENHO"), QString(), Variant(DBEdit3->text().toDouble()));
        tela_->Label4->setText(d.isNull() ? QString() : d.AsString());
    };
    descricaoEmpenho();
    DBEdit3->OnExit = [descricaoEmpenho](QObject*) { descricaoEmpenho(); };
    LigaPesquisa(tela_->B_Especie, DBEdit12, PesquisaRecebimento::EspecieTitulo);
    LigaPesquisa(tela_->b_representante, tela_->DBEdit16, PesquisaRecebimento::Representante);
    LigaPesquisa(tela_->b_empenho, DBEdit3, PesquisaRecebimento::Empenho, {}, descricaoEmpenho);
    LigaPesquisa(tela_->b_Especie_Cobranca, tela_->DBEdit8, PesquisaRecebimento::EspecieCobranca);
    LigaPesquisa(tela_->b_banco, tela_->DBEdit27, PesquisaRecebimento::Banco);
    B_OK->OnClick = [this](QObject*) {
        SetModalResult(ui::mrOk);
        if (!IsModal())
            Close();
    };
}

TF_Recebimento_Titulo_Conversao_Detalhe::~TF_Recebimento_Titulo_Conversao_Detalhe() { delete tela_; }

NovoTitulo TF_Recebimento_Titulo_Conversao_Detalhe::Titulo() const
{
    NovoTitulo n = titulo_;
    n.especie = DBEdit12->text().trimmed();
    n.representante = numero(tela_->DBEdit16->text());
    n.empenho = numero(DBEdit3->text());
    n.especieCobranca = numero(tela_->DBEdit8->text());
    n.banco = numero(tela_->DBEdit27->text());
    const Variant d = AdrockDBDateTimeEdit2->Date();
    n.vencimento = d.isNull() ? std::nullopt : std::optional<QDate>(d.AsDateTime().toQDate());
    const Variant v = DBEdit4->Value();
    n.valor = v.isNull() ? Currency() : Currency::fromDouble(v.AsFloat()).roundTo(2);
    n.observacao = tela_->DBEdit20->text();
    return n;
}

} // namespace torka::receivables::receipts

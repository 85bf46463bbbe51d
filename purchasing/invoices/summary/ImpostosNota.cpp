#include "purchasing/invoices/summary/ImpostosNota.h"

#include "platform/ui/Form.h"
#include "purchasing/invoices/summary/ResumoTributacao.h"
#include "purchasing/invoices/summary/U_NotasEntradaDetalheOutraTributacao.h"
#include "purchasing/invoices/summary/U_NotasEntradaDetalheTributacao.h"

namespace torka::purchasing::summary {

ImpostosNota::ImpostosNota(QWidget* owner) : ds_grid_tributacao(&Q_Grid_Tributacao), DS_Outra_Tributacao(&Q_Outra_Tributacao)
{
    Q_Grid_Tributacao.Name = QStringLiteral("Q_Grid_Tributacao");
    Q_Grid_Tributacao.SQL().SetText(SqlGridTributacao());
    Q_Grid_Tributacao.SetCachedUpdates(true);
    Upd_Grid_Tributacao.ModifySQL().SetText(SqlGravaObservacao());
    Q_Grid_Tributacao.SetUpdateObject(&Upd_Grid_Tributacao);
    Q_Grid_Tributacao.BeforePost = [this](db::Dataset& q) {
        if (alterouTributacao)
            alterouTributacao();
        const auto poe = [&q](const char* campo, const QString& texto) {
            if (!texto.isEmpty() && q.FieldByName(QLatin1String(campo)).AsString() != texto)
                q.FieldByName(QLatin1String(campo)).SetAsString(texto);
        };
        const int tipo = q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).AsInteger();
        if (tipo >= 1 && tipo <= 4)
            poe("TIPO_IMPOSTO", TextoTipoImposto(tipo, 0));
        poe("TRIBUTACAO", TextoTributacao(q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).AsInteger()));
    };

    Q_Outra_Tributacao.Name = QStringLiteral("Q_Outra_Tributacao");
    Q_Outra_Tributacao.SQL().SetText(SqlOutraTributacao());
    Q_Outra_Tributacao.SetCachedUpdates(true);
    Upd_Outra_Tributacao.InsertSQL().SetText(SqlInsereOutraTributacao());
    Upd_Outra_Tributacao.ModifySQL().SetText(SqlAlteraOutraTributacao());
    Upd_Outra_Tributacao.DeleteSQL().SetText(SqlExcluiOutraTributacao());
    Q_Outra_Tributacao.SetUpdateObject(&Upd_Outra_Tributacao);

    F_NotasEntradaDetalheTributacao = ui::NewForm<TF_NotasEntradaDetalheTributacao>(owner, *this);
    F_NotasEntradaDetalheOutraTributacao = ui::NewForm<TF_NotasEntradaDetalheOutraTributacao>(owner, *this);
}

NotaOutraTributacao ImpostosNota::NotaOutra() const
{
    const NotaImpostos n = nota();
    return NotaOutraTributacao{n.sequencialNota, n.categoria, CodigoPaisNota(n.codigoEmpresa), n.frete};
}

void ImpostosNota::AbreResumo()
{
    const NotaImpostos n = nota();
    Q_Grid_Tributacao.Close();
    Q_Grid_Tributacao.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(n.sequencialNota);
    Q_Grid_Tributacao.ParamByName(QStringLiteral("FRETE")).SetAsInteger(n.frete ? 1 : 0);
    Q_Grid_Tributacao.Open();
}

void ImpostosNota::Abre()
{
    AbreResumo();
    const NotaImpostos n = nota();
    Q_Outra_Tributacao.Close();
    Q_Outra_Tributacao.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(n.sequencialNota);
    Q_Outra_Tributacao.ParamByName(QStringLiteral("CODIGO_PAIS")).SetAsInteger(CodigoPaisNota(n.codigoEmpresa));
    Q_Outra_Tributacao.ParamByName(QStringLiteral("FRETE")).SetAsInteger(n.frete ? 1 : 0);
    Q_Outra_Tributacao.Open();
}

bool ImpostosNota::PodeModificarResumo() const { return !aprovacao && nota().codigoPaisEmpresa != 5860; }

bool ImpostosNota::PodeModificarOutra() const { return !aprovacao && Q_Outra_Tributacao.Active() && !Q_Outra_Tributacao.IsEmpty(); }

void ImpostosNota::ModificaResumo()
{
    if (!PodeModificarResumo())
        return;
    F_NotasEntradaDetalheTributacao->nota_devolucao = nota().devolucao ? 1 : 0;
    if (Q_Grid_Tributacao.Active() && !Q_Grid_Tributacao.IsEmpty())
        F_NotasEntradaDetalheTributacao->AlteraRegistro(Q_Grid_Tributacao);
    AbreResumo();
}

void ImpostosNota::AdicionaOutra()
{
    if (!aprovacao)
        F_NotasEntradaDetalheOutraTributacao->NovoRegistro(Q_Outra_Tributacao);
}

void ImpostosNota::ModificaOutra()
{
    if (PodeModificarOutra())
        F_NotasEntradaDetalheOutraTributacao->AlteraRegistro(Q_Outra_Tributacao);
}

void ImpostosNota::ExcluiOutra()
{
    if (PodeModificarOutra())
        F_NotasEntradaDetalheOutraTributacao->ExcluiRegistro(Q_Outra_Tributacao);
}

} // namespace torka::purchasing::summary

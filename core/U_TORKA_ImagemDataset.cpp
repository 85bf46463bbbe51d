// CarregaImagemBlob on a dataset of the data layer.
#include "core/U_TORKA_Arquivos.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace torka {

namespace {

class DestinoDataset final : public DestinoImagemBlob {
public:
    explicit DestinoDataset(db::Dataset& dataset) : dataset_(dataset) {}
    bool emEdicaoOuInsercao() const override
    {
        return dataset_.State() == db::DataSetState::Edit || dataset_.State() == db::DataSetState::Insert;
    }
    void carregaBlob(const QString& campo, const QByteArray& bytes) override
    {
        dataset_.FieldByName(campo).SetValue(Variant::blob(bytes));
    }

private:
    db::Dataset& dataset_;
};

} // namespace

void CarregaImagemBlob(db::Dataset& query, const QString& campo, const QString& arquivo)
{
    DestinoDataset destino(query);
    CarregaImagemBlob(static_cast<DestinoImagemBlob&>(destino), campo, arquivo);
}

} // namespace torka

// Datasets for the toolkit's screen tests: a small in-memory list, and a generated statement
// result that counts the rows read from it (to see that grids read on demand).
#pragma once

#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/values/Format.h"

namespace torka::ui::testing {

// CODIGO, NOME, NASCIMENTO, ATIVO ("S"/"N"), VALOR, MARCADO ("1"/"0"), TIPO.
inline void FillClientes(db::MemoryDataset& dataset) {
    dataset.Name = QStringLiteral("Q_Cliente");
    dataset.AddField(QStringLiteral("CODIGO"), db::FieldType::Integer);
    dataset.AddField(QStringLiteral("NOME"), db::FieldType::String, 40);
    dataset.AddField(QStringLiteral("NASCIMENTO"), db::FieldType::DateTime);
    dataset.AddField(QStringLiteral("ATIVO"), db::FieldType::String, 1);
    dataset.AddField(QStringLiteral("VALOR"), db::FieldType::Float);
    dataset.AddField(QStringLiteral("MARCADO"), db::FieldType::String, 1);
    dataset.AddField(QStringLiteral("TIPO"), db::FieldType::String, 1);
    dataset.Open();
    struct Row {
        int codigo;
        const char* nome;
        const char* nascimento;
        const char* ativo;
        double valor;
        const char* marcado;
        const char* tipo;
    };
    const Row rows[] = {
        {1, "ANA", "10/01/1980", "S", 1500.5, "1", "F"},
        {2, "BRUNO", "", "N", 20, "0", "J"},
        {3, "CARLA", "31/12/1999", "S", 0.25, "1", "F"},
    };
    for (const Row& row : rows) {
        dataset.Append();
        dataset.FieldByName("CODIGO").SetAsInteger(row.codigo);
        dataset.FieldByName("NOME").SetAsString(QString::fromUtf8(row.nome));
        dataset.FieldByName("NASCIMENTO").SetAsString(QString::fromLatin1(row.nascimento));
        dataset.FieldByName("ATIVO").SetAsString(QString::fromLatin1(row.ativo));
        dataset.FieldByName("VALOR").SetAsFloat(row.valor);
        dataset.FieldByName("MARCADO").SetAsString(QString::fromLatin1(row.marcado));
        dataset.FieldByName("TIPO").SetAsString(QString::fromLatin1(row.tipo));
        dataset.Post();
    }
    dataset.First();
}

// A statement's result of Rows generated rows (CODIGO n, NOME "CLIENTE n", VALOR n / 100,
// MARCADO "1" for even n), read one by one as the dataset asks; Reads counts them.
class GeneratedRows : public db::Dataset {
public:
    explicit GeneratedRows(int rows) : rows_(rows) { Name = QStringLiteral("Q_Gerado"); }
    ~GeneratedRows() override { closeForDestruction(); }
    bool CanModify() const override { return true; }
    int Reads = 0;

protected:
    void openCursor() override {
        next_ = 1;
        addColumnField(QStringLiteral("CODIGO"), db::FieldType::Integer, 0, 0);
        addColumnField(QStringLiteral("NOME"), db::FieldType::String, 40, 1);
        addColumnField(QStringLiteral("VALOR"), db::FieldType::Float, 0, 2);
        addColumnField(QStringLiteral("MARCADO"), db::FieldType::String, 1, 3);
    }
    bool fetchRow(std::vector<Variant>& values) override {
        if (next_ > rows_) return false;
        ++Reads;
        const int n = next_++;
        values[0] = Variant(n);
        values[1] = Variant(QStringLiteral("CLIENTE %1").arg(n));
        values[2] = Variant(n / 100.0);
        values[3] = Variant(QString::fromLatin1(n % 2 == 0 ? "1" : "0"));
        return true;
    }
    void applyChange(db::UpdateKind, const std::vector<Variant>&, const std::vector<Variant>&) override {}

private:
    int rows_;
    int next_ = 1;
};

} // namespace torka::ui::testing

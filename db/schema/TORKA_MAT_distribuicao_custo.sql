-- TORKA_MAT: the keys of a purchase invoice's financial distribution rows
-- (NOTA_ENTRADA_CUSTO, defined with the approvals' tables).
CREATE SEQUENCE torka_mat.sq_nota_entrada_custo START WITH 1;
CREATE INDEX torka_mat.nota_entrada_custo_nota ON nota_entrada_custo (sequencial_nota_entrada);

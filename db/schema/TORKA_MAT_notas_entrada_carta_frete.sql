-- TORKA_MAT: one purchase invoice per freight letter, however many prints ask for it.
CREATE UNIQUE INDEX torka_mat.ux_nota_entrada_carta_frete ON torka_mat.nota_entrada (sequencial_carta_frete);
CREATE SEQUENCE torka_mat.sq_nota_entrada START WITH 1 INCREMENT BY 1;

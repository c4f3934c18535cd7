give VT01
  = "{与}e-" :VV second="PRN:@Dat_ni"
  = "x" second="?ADV ??N{a}:#Nom<ga>:PostP"
bad N
  = "b" second="N:!"  # note

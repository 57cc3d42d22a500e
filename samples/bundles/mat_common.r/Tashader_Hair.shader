Tashader/Hair
